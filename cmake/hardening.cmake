# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Hardening by the OpenSSF compiler options guide for C and C++, each option
# only where this compiler and linker take it. The options go in front of the
# builder's own flags, so that a distribution's choice always wins: for any
# option that both set, the later one, the builder's, counts. They are
# directory-scoped: a project that adds this one as a subdirectory keeps its
# own flags for its own targets.
#
# Left out on purpose:
# - -Wl,-z,nodlopen: the shared library must stay loadable with dlopen()
#   (Python's ctypes, plug-in hosts); on a program it means nothing.
# - -fexceptions: the library and the program are built without exceptions,
#   so that they need no C++ runtime.
# - the guide's warning options (-Wall, -Wformat=2, -Wconversion, ...): the
#   project's own warning flags cover them, and warnings are not hardening.
option(NET_IFINFO_HARDENING "Build with the OpenSSF guide's hardening options" ON)
set(net_ifinfo_fortified FALSE)
if(NOT NET_IFINFO_HARDENING)
    return()
endif()

include(CheckCCompilerFlag)
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# Code generation. -fcf-protection is for x86 and -mbranch-protection for
# aarch64; elsewhere the compiler refuses them and the probe leaves them out.
set(hardening_compile
    -fstack-protector-strong -fstack-clash-protection
    -fcf-protection=full -mbranch-protection=standard
    -fstrict-flex-arrays=3 -ftrivial-auto-var-init=zero
    -fno-delete-null-pointer-checks -fno-strict-overflow -fno-strict-aliasing
    -Wformat -Werror=format-security)
set(hardening_link -z,relro -z,now -z,noexecstack --as-needed --no-copy-dt-needed-entries)

set(hardening_C "")
set(hardening_CXX -D_GLIBCXX_ASSERTIONS)
set(CMAKE_REQUIRED_QUIET ON)
# -Wformat, without which -Werror=format-security only warns; -Werror, since
# clang only warns about an option that is not for this target.
set(CMAKE_REQUIRED_FLAGS "-Wformat -Werror")
foreach(flag IN LISTS hardening_compile)
    string(MAKE_C_IDENTIFIER "net_ifinfo_cc${flag}" var)
    string(MAKE_C_IDENTIFIER "net_ifinfo_cxx${flag}" cxx_var)
    check_c_compiler_flag("${flag}" ${var})
    check_cxx_compiler_flag("${flag}" ${cxx_var})
    if(${var})
        list(APPEND hardening_C "${flag}")
    endif()
    if(${cxx_var})
        list(APPEND hardening_CXX "${flag}")
    endif()
endforeach()
set(hardening_ld "")
foreach(flag IN LISTS hardening_link)
    string(MAKE_C_IDENTIFIER "net_ifinfo_ld${flag}" var)
    check_linker_flag(C "LINKER:${flag}" ${var})
    if(${var})
        list(APPEND hardening_ld "-Wl,${flag}")
    endif()
endforeach()
unset(CMAKE_REQUIRED_QUIET)
unset(CMAKE_REQUIRED_FLAGS)

foreach(lang C CXX)
    list(JOIN hardening_${lang} " " flags)
    set(CMAKE_${lang}_FLAGS "${flags} ${CMAKE_${lang}_FLAGS}")
endforeach()
list(JOIN hardening_ld " " flags)
foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${flags} ${CMAKE_${kind}_LINKER_FLAGS}")
endforeach()

# _FORTIFY_SOURCE works only where the optimiser runs, and a level that the
# builder's flags set (Debian's 2, Fedora's and Ubuntu's 3) is never touched.
# Level 3 needs glibc 2.34 and a compiler with __builtin_dynamic_object_size;
# glibc quietly uses level 2 where it cannot have 3, and musl ignores both.
set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
string(REGEX MATCH "(^| )-O([1-9sz]|fast)?( |$)" builder_optimises " ${builder_flags} ")
if(builder_optimises)
    set(optimised 1)
endif()
if(builder_flags MATCHES "_FORTIFY_SOURCE")
    # The builder's last word on the level decides.
    string(REGEX MATCHALL "-[DU] ?_FORTIFY_SOURCE(=[0-9]+)?" levels "${builder_flags}")
    list(POP_BACK levels level)
    if(level MATCHES "^-D ?_FORTIFY_SOURCE=[1-9]")
        set(net_ifinfo_fortified "${optimised}")
    endif()
else()
    add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
    set(net_ifinfo_fortified "${optimised}")
endif()
