# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# s390x, cross-built with Debian's g++-s390x-linux-gnu, run under qemu-s390x (qemu-user).
set(cross_cpu s390x)
include("${CMAKE_CURRENT_LIST_DIR}/cross-debian.cmake")
