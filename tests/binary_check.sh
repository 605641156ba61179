#!/usr/bin/env bash
# The program as distributions build theirs: position-independent, full
# RELRO (a RELRO segment and immediate binding), stack protector, fortified
# libc calls; and loading libc alone, with no C++ runtime.
set -u
headers=$(readelf -lhd --dyn-syms -W "$1") || exit 1
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$headers" | tr '\n' ' ')
has() { grep -qE "$1" <<<"$headers"; }
failed=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failed=1; fi
}
check "position-independent executable" has 'FLAGS_1.*PIE'
check "RELRO segment" has GNU_RELRO
check "immediate binding" has 'FLAGS.*BIND_NOW|FLAGS_1.* NOW'
check "stack protector" has __stack_chk_fail
check "fortified printf" has __printf_chk
check "libc alone at run time (needs: $needed)" test "$needed" = "libc.so.6 "
exit $failed
