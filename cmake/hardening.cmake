# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Hardening as distributions build their programs: position-independent
# executables, full RELRO with immediate binding, the strong stack protector,
# and _FORTIFY_SOURCE wherever the optimiser runs (it does nothing without).
# Directory-scoped, so a project that adds this one as a subdirectory keeps
# its own flags.
option(NET_IFINFO_HARDENING "Build with PIE, full RELRO, stack protector and _FORTIFY_SOURCE" ON)
if(NOT NET_IFINFO_HARDENING)
    return()
endif()

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(
    -fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
add_link_options(LINKER:-z,relro LINKER:-z,now)
