#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# The program (or the shared library) as distributions build theirs,
# checked as far as the build is meant to provide it:
# - always: it loads libc alone, with no C++ runtime. A target whose libc
#   keeps the stack-protector guard in the dynamic loader (aarch64, s390x)
#   also needs the loader; a static program needs nothing at all.
# - EXPECT_HARDENED=1: position-independent (a program), full RELRO (a RELRO
#   segment and immediate binding), stack protector, non-executable stack.
# - EXPECT_FORTIFIED=1 (a program): fortified libc calls, where this compiler
#   and libc fortify printf (the build finds out) and the build is optimised.
# - EXPECT_PROPERTY=IBT or BTI: the x86 CET or the aarch64 BTI property note,
#   where the toolchain and libc keep it in a program they link (the build
#   finds out; Debian 12's start files lack it, so there it is not expected).
#
# usage: binary_check.sh FILE
set -u
prog=$1
headers=$(readelf -lhdn --dyn-syms -W "$prog") || exit 1
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$headers" | tr '\n' ' ')
interp=$(sed -n 's/.*Requesting program interpreter: \(.*\)\]/\1/p' <<<"$headers")
if [ -n "$interp$needed" ]; then
    symbols=$(readelf --dyn-syms -W "$prog")
else
    symbols=$(readelf -s -W "$prog") # static: the full symbol table
fi
has() { grep -qE "$1" <<<"$headers"; }
imports() { grep -qE " UND $1(@|$)" <<<"$symbols"; }
defines_or_imports() { grep -qE " $1(@|$)" <<<"$symbols"; }

# libc alone: libc (glibc's libc.so.6, musl's libc.so), and the dynamic
# loader only where the file takes the stack guard from it.
libc_alone() {
    local lib
    for lib in $needed; do
        case $lib in
        libc.so | libc.so.6) ;;
        ld-*.so* | ld64.so*) imports __stack_chk_guard || return 1 ;;
        *) return 1 ;;
        esac
    done
}

failed=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failed=1; fi
}
if [ -n "$interp$needed" ]; then
    check "libc alone at run time (needs: $needed)" libc_alone
else
    check "statically linked, needs no library" libc_alone
fi
program=1
has '\(SONAME\)' && program=0
if [ "${EXPECT_HARDENED:-1}" = 1 ]; then
    [ "$program" = 1 ] && check "position-independent executable" has 'FLAGS_1.*PIE'
    check "RELRO segment" has GNU_RELRO
    check "immediate binding" has 'FLAGS.*BIND_NOW|FLAGS_1.* NOW'
    check "stack protector" defines_or_imports __stack_chk_fail
    check "non-executable stack" has 'GNU_STACK( +0x[0-9a-f]+){5} RW '
else
    echo "not checked: hardening (this build is not meant to be hardened)"
fi
if [ "$program" = 0 ]; then
    : # the library prints nothing: no fortified call to look for
elif [ "${EXPECT_FORTIFIED:-1}" = 1 ]; then
    check "fortified printf" imports __printf_chk
else
    echo "not checked: fortification (this compiler, libc or build type does not fortify printf)"
fi
case ${EXPECT_PROPERTY:-} in
IBT) check "x86 CET property note (IBT, SHSTK)" has 'x86 feature: IBT, SHSTK' ;;
BTI) check "aarch64 BTI property note" has 'AArch64 feature: BTI' ;;
*) echo "not checked: CET/BTI property note (this toolchain and libc do not keep it)" ;;
esac
exit $failed
