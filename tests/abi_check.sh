#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# The shared library, built with debug information, against the ABI
# baseline in tests/abi: any change to the exported functions or to the
# records they take fails.
#
# usage: abi_check.sh SOURCE_DIR WORK_DIR
# Environment: CC, CXX, GENERATOR and MAKE_PROGRAM, the build's.
set -euo pipefail

src=$1 work=$2
die() { echo "FAIL: $*" >&2; exit 1; }
command -v abidiff >/dev/null || { echo "SKIP: abidiff is not installed (Debian: abigail-tools)" >&2; exit 77; }

baseline=$src/tests/abi/libnet_ifinfo.so.1.abi
dir=$work/abi-build
rm -rf "$dir"
mkdir -p "$work"
cmake -S "$src" -B "$dir" ${GENERATOR:+-G "$GENERATOR"} \
    ${MAKE_PROGRAM:+-DCMAKE_MAKE_PROGRAM="$MAKE_PROGRAM"} \
    -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON \
    ${CC:+-DCMAKE_C_COMPILER="$CC"} ${CXX:+-DCMAKE_CXX_COMPILER="$CXX"} \
    -DBUILD_TESTING=OFF -DNET_IFINFO_HARDENING=OFF >"$dir.log" 2>&1 &&
    cmake --build "$dir" --target net_ifinfo >>"$dir.log" 2>&1 || { cat "$dir.log"; die "building $dir"; }
lib=$(readlink -f "$dir/libnet_ifinfo.so.1")
rc=0
abidiff --headers-dir2 "$src/src" --drop-private-types --fail-no-debug-info "$baseline" "$lib" || rc=$?
if [ "$rc" -ne 0 ]; then
    echo "The ABI differs from tests/abi/libnet_ifinfo.so.1.abi (abidiff status $rc)."
    echo "If the change is deliberate (see docs/packaging.md), regenerate the baseline:"
    echo "  abidw --headers-dir src --drop-private-types --no-corpus-path --no-comp-dir-path --short-locs \\"
    echo "      --out-file tests/abi/libnet_ifinfo.so.1.abi $lib"
    die "ABI change"
fi
echo "ok: the ABI equals the baseline"
