#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Runs a command in a throwaway network namespace that holds loopback and a
# link with a few dozen addresses, labelled ones among them.
#
# usage: with_addresses.sh COMMAND [ARG...]
set -u
if [ "${1:-}" = --inside ]; then
    shift
    ip link set lo up &&
        ip link add v0 type veth peer name v1 &&
        for ((i = 1; i <= 40; i++)); do
            echo "addr add 198.18.0.$i/15 dev v0 label v0:$((i % 3))"
        done | ip -batch - || exit 1
    exec "$@"
fi
if [ "$(id -u)" -eq 0 ]; then netns=(unshare -n); else netns=(unshare -rn); fi
command -v ip >/dev/null || { echo "SKIP: iproute2's ip is not installed" >&2; exit 77; }
err=$("${netns[@]}" true 2>&1) ||
    { echo "SKIP: no rights to create a network namespace (${netns[*]}: $err)" >&2; exit 77; }
exec "${netns[@]}" bash "$0" --inside "$@"
