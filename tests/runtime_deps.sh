#!/usr/bin/env bash
# The program must load libc alone: no C++ runtime, no libm, no libgcc_s.
set -u
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
if [ "$needed" != "libc.so.6 " ]; then
    echo "FAIL: $1 needs: $needed"
    exit 1
fi
echo "ok: $1 needs libc.so.6 only"
