# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
include("${CMAKE_CURRENT_LIST_DIR}/net_ifinfoTargets.cmake")
