# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Programs linked statically against musl (Debian: musl-tools), as a
# static PIE. Debian's musl-gcc specs always start programs with Scrt1.o and
# drop -static-pie; musl-static-pie.specs adds the self-relocating rcrt1.o
# and the linker flags for it, and keeps libstdc++'s headers out of C++
# sources (the program uses the C library alone).
set(musl_specs
    "-specs=/usr/lib/x86_64-linux-musl/musl-gcc.specs -specs=${CMAKE_CURRENT_LIST_DIR}/musl-static-pie.specs")
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "${musl_specs}")
set(CMAKE_CXX_FLAGS_INIT "${musl_specs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT -static-pie)
# CMake puts -pie for position-independent executables after these flags,
# and a later -pie cancels -static-pie: repeat it at the end of the line.
set(CMAKE_C_STANDARD_LIBRARIES_INIT -static-pie)
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT -static-pie)
