# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# aarch64, cross-built with Debian's g++-aarch64-linux-gnu, run under qemu-aarch64 (qemu-user).
set(cross_cpu aarch64)
include("${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake")
