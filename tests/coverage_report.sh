#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# gcovr's report of the tests' coverage of src/, from the counters that the
# last test run left: the summary on stdout and in OUTPUT_DIR/summary.txt,
# every line in OUTPUT_DIR/index.html. Fails below 100% of lines or
# branches (tests/gcovr.cfg).
#
# usage: coverage_report.sh OUTPUT_DIR SOURCE_DIR OBJECT_DIR...
set -uo pipefail
out=$1 src=$2
shift 2
command -v gcovr >/dev/null || { echo "gcovr is not installed (Debian: gcovr)" >&2; exit 1; }
mkdir -p "$out" || exit 1
gcovr --config "$src/tests/gcovr.cfg" --root "$src" --filter "$src/src/" \
    --html-details "$out/index.html" "$@" >"$out/summary.txt"
rc=$?
cat "$out/summary.txt"
exit $rc
