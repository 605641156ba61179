# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Another Debian architecture, NET_IFINFO_ARCH, as a row of
# scripts/targets.txt gives it: Debian's cross compiler (g++-TRIPLET), and
# qemu-user to run the programs, finding the target's loader and libraries
# in Debian's cross sysroot; or, for -m32, the machine's own g++ and its
# multilib, the programs running natively. NET_IFINFO_ARCH comes from the
# cache (the cross preset sets it) or the environment, which the tests'
# nested builds inherit.
if(NOT NET_IFINFO_ARCH)
    set(NET_IFINFO_ARCH "$ENV{NET_IFINFO_ARCH}")
endif()
set(targets "${CMAKE_CURRENT_LIST_DIR}/../scripts/targets.txt")
file(STRINGS "${targets}" row REGEX "^${NET_IFINFO_ARCH} ")
if(NET_IFINFO_ARCH STREQUAL "" OR NOT row)
    file(STRINGS "${targets}" rows REGEX "^[a-z0-9]+ ")
    list(TRANSFORM rows REPLACE " .*" "")
    list(JOIN rows " " rows)
    message(FATAL_ERROR "NET_IFINFO_ARCH is \"${NET_IFINFO_ARCH}\": set it to one of ${rows}")
endif()
# try_compile's projects read this file again: hand them the target.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES NET_IFINFO_ARCH)
string(REGEX REPLACE " +" ";" row "${row}")
list(GET row 1 compiler)
list(GET row 2 emulator)

if(compiler STREQUAL "-m32")
    include("${CMAKE_CURRENT_LIST_DIR}/toolchain-i386.cmake")
    return()
endif()
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" cpu "${compiler}")
set(CMAKE_SYSTEM_PROCESSOR ${cpu})
set(CMAKE_LIBRARY_ARCHITECTURE ${compiler})
set(CMAKE_C_COMPILER ${compiler}-gcc)
set(CMAKE_CXX_COMPILER ${compiler}-g++)
if(NOT emulator STREQUAL "-")
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${emulator} -L /usr/${compiler})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${compiler})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
