# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Programs linked statically against musl (Debian: musl-tools), as a static
# PIE. Debian's musl-gcc wrapper cannot make one: it always starts programs
# with Scrt1.o and drops -static-pie. So gcc and g++ are told everything
# themselves: musl's headers only (which also keeps libstdc++'s out of C++
# sources; the program uses the C library alone), and a link that starts
# with musl's self-relocating rcrt1.o and ends with musl's libc.
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(musl /usr/lib/x86_64-linux-musl)
foreach(file include crtbeginS.o crtendS.o libgcc.a libgcc_eh.a)
    execute_process(COMMAND gcc -print-file-name=${file}
        OUTPUT_VARIABLE gcc_${file} OUTPUT_STRIP_TRAILING_WHITESPACE)
endforeach()
set(musl_includes "-nostdinc -isystem /usr/include/x86_64-linux-musl -isystem ${gcc_include}")
set(CMAKE_C_FLAGS_INIT "${musl_includes}")
set(CMAKE_CXX_FLAGS_INIT "${musl_includes}")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static-pie -nostdlib ${musl}/rcrt1.o ${musl}/crti.o ${gcc_crtbeginS.o}")
# CMake puts -pie for position-independent executables after the linker
# flags, and a later -pie cancels -static-pie: repeat it at the end.
set(musl_libraries
    "-L${musl} -lc ${gcc_libgcc.a} ${gcc_libgcc_eh.a} ${gcc_crtendS.o} ${musl}/crtn.o -static-pie")
set(CMAKE_C_STANDARD_LIBRARIES_INIT "${musl_libraries}")
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "${musl_libraries}")
