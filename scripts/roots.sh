# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Fresh Debian roots from Debian's archive, as tarballs that mmdebstrap
# makes (as root, or in a user namespace for another user). Sourced by
# scripts/release-check and scripts/check-releases.
#
# Each tarball is kept in ~/.cache/net-ifinfo/roots under a name that holds
# its suite, architecture and a digest of mmdebstrap's options, and is made
# anew when it is older than a day.

# root_tarball SUITE ARCH [MMDEBSTRAP-OPTION...]: prints the tarball's path.
root_tarball() {
    local suite=$1 arch=$2 cache key tarball log new
    shift 2
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/net-ifinfo/roots
    key=$(printf '%s\n' "$suite" "$arch" "$@" | sha256sum | cut -c1-12)
    tarball=$cache/$suite-$arch-$key.tar
    if [ -s "$tarball" ] && [ -z "$(find "$tarball" -mmin +1440)" ]; then
        echo "$tarball"
        return 0
    fi
    mkdir -p "$cache"
    log=$cache/$suite-$arch-$key.log
    # Made in $TMPDIR under a name of its own, so that runs at once do not
    # clobber each other and an interrupted one leaves nothing in the cache.
    new=$(mktemp "${TMPDIR:-/tmp}/root.XXXXXX") || return 1
    # Unstable's Release file may have expired on the mirror; the option
    # stays inside the root.
    [ "$suite" != unstable ] || set -- --aptopt='Acquire::Check-Valid-Until "false"' "$@"
    if ! mmdebstrap --arch="$arch" --format=tar --skip=output/mknod "$@" "$suite" "$new" >"$log" 2>&1; then
        rm -f "$new"
        tail -n 30 "$log" >&2
        echo "roots: mmdebstrap $suite for $arch failed (log: $log)" >&2
        return 1
    fi
    mv -f "$new" "$tarball" || { rm -f "$new"; return 1; }
    echo "$tarball"
}
