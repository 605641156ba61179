# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# iproute2's view of the IPv4 addresses, in the program's format: reads
# `ip -4 -o addr show` and prints "label:address" per address, in dump order.
# The label is the field that the one-line format ends with a backslash.
{
    for (i = 1; i <= NF; i++) {
        if ($i == "inet") { addr = $(i + 1); sub(/\/.*/, "", addr) }
        if ($i ~ /\\$/) { label = $i; sub(/\\$/, "", label) }
    }
    print label ":" addr
}
