# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# What scripts/release-check and scripts/check-releases share, sourced by
# both after they set `prog` (their name): messages and the checks for tools
# and rights; the Debian suites; fresh roots, cached; the work folder, which
# keeps its logs after a failure or an interruption; and the step runner.
: "${prog:?set prog, the name of the script, before sourcing release-lib.sh}"

# --- messages, tools and rights -------------------------------------------

die() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*" >&2; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed (scripts/install-deps release)"; }
is_root() { [ "$(id -u)" -eq 0 ]; }
# show_tail LOG [LINES]: the end of a tool's log, on stderr.
show_tail() { tail -n "${2:-60}" "$1" >&2; }

# need_subids: the user namespaces of sbuild, autopkgtest and mmdebstrap map
# a range of subordinate user and group ids of the user who runs them.
need_subids() {
    local kind ids
    need newuidmap
    need newgidmap
    for kind in uid gid; do
        ids=$(cat "/etc/sub$kind" 2>/dev/null || true)
        grep -q "^$(id -un):" <<<"$ids" ||
            skip "$(id -un) has no subordinate ${kind}s in /etc/sub$kind (scripts/install-deps release adds them)"
    done
}

# --- the suites -----------------------------------------------------------

# Where Debian builds the package today, its stable release, and the
# machine's own.
# shellcheck disable=SC2034 # read by the scripts that source this file
declare unstable=unstable stable=trixie oldstable=bookworm mirror=http://deb.debian.org/debian

# mmdebstrap_in SUITE MMDEBSTRAP-ARGUMENT...: mmdebstrap for SUITE, whose
# arguments name the suite again, the target and the mirror, if any.
# Unstable's Release file may have expired on the mirror; the option stays
# inside the root.
mmdebstrap_in() {
    local suite=$1
    shift
    [ "$suite" != "$unstable" ] || set -- --aptopt='Acquire::Check-Valid-Until "false"' "$@"
    contained mmdebstrap "$@"
}

# contained COMMAND...: as root, COMMAND in a mount and a PID namespace of
# its own, so that its mounts (mmdebstrap's proc, sys and dev in a root)
# and its processes end with it, however it ends. Another user's tools make
# such namespaces themselves.
contained() {
    if is_root; then
        unshare --mount --propagation private --pid --fork --kill-child --mount-proc "$@"
    else
        "$@"
    fi
}

# --- fresh roots, cached --------------------------------------------------

# root_tarball SUITE ARCH [MMDEBSTRAP-OPTION...]: prints the path of a fresh
# root of SUITE for ARCH, as a tarball that mmdebstrap made. Each is kept in
# ~/.cache/net-ifinfo/roots under a name that holds its suite, architecture
# and a digest of the options, and is made anew when older than a day.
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
    log=${logs:-$cache}/root-$suite-$arch.log
    # Made in $TMPDIR under a name of its own, so that runs at once do not
    # clobber each other and an interrupted one leaves nothing in the cache.
    new=$(mktemp "${TMPDIR:-/tmp}/root.XXXXXX") || return 1
    if ! mmdebstrap_in "$suite" --arch="$arch" --format=tar --skip=output/mknod "$@" "$suite" "$new" \
        >"$log" 2>&1; then
        rm -f "$new"
        show_tail "$log" 30
        echo "$prog: mmdebstrap $suite for $arch failed (log: $log)" >&2
        return 1
    fi
    mv -f "$new" "$tarball" || { rm -f "$new"; return 1; }
    echo "$tarball"
}

# --- the work folder ------------------------------------------------------

# make_work: a fresh folder $work in $TMPDIR (/tmp), with $logs, and a
# folder for every tool's temporary files, the new $TMPDIR: $work/tmp, or,
# where $work's path holds whitespace, which some tools split paths at
# (autopkgtest), a folder in /tmp. After a pass nothing is left; after a
# failure or an interruption (Ctrl-C, SIGTERM, a closed terminal) the logs
# alone are kept, and named.
tools_tmp=
make_work() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/net-ifinfo-$prog.XXXXXX") || exit 1
    logs=$work/logs
    chmod 755 "$work"
    mkdir "$logs"
    tools_tmp=$work/tmp
    if [[ $work == *[[:space:]]* ]]; then
        tools_tmp=$(mktemp -d "/tmp/net-ifinfo-$prog.XXXXXX") || exit 1
    else
        mkdir "$tools_tmp"
    fi
    chmod 1777 "$tools_tmp"
    export TMPDIR=$tools_tmp
    trap cleanup EXIT
    trap 'on_signal SIGINT 130' INT
    trap 'on_signal SIGTERM 143' TERM
    trap 'on_signal SIGHUP 129' HUP
}

interrupted=
on_signal() {
    trap '' INT TERM HUP
    interrupted=$1
    echo "$prog: interrupted by $1" >&2
    exit "$2"
}

# remove_tree DIR: as root, anything still mounted in DIR goes first, so
# that no removal walks into the machine's /proc or /sys; a killed tool may
# leave files of its user namespace's ids, which only such a namespace may
# remove.
remove_tree() {
    local mounts
    [ -n "$1" ] || return 0
    if is_root; then
        mounts=$(findmnt -ln -o TARGET | grep -F "$1/" | sort -r || true)
        [ -z "$mounts" ] || xargs -r -d '\n' umount -l <<<"$mounts"
    fi
    chmod -R u+w "$1" 2>/dev/null
    rm -rf "$1" 2>/dev/null || is_root ||
        unshare --map-root-user --map-auto rm -rf "$1" 2>/dev/null ||
        echo "$prog: could not remove $1" >&2
}

cleanup() {
    local keep=''
    stop_step
    [ "$tools_tmp" = "$work/tmp" ] || remove_tree "$tools_tmp"
    [ "$failed" -eq 0 ] && [ -z "$interrupted" ] || keep=$work.logs
    [ -z "$keep" ] || mv "$logs" "$keep"
    remove_tree "$work"
    if [ -n "$keep" ]; then
        echo "$prog: the logs are kept in $keep:" >&2
        find "$keep" -type f | sort >&2
    fi
}

# --- the steps ------------------------------------------------------------

# run_steps RUNNER STEP...: each STEP in order, as `RUNNER STEP` in a
# subshell with -euo pipefail and a process group of its own, so that an
# interruption stops all of it. A step passes (0), skips (77, a failure
# under $strict) or fails; one whose prerequisite ($needs[STEP]) did not
# pass is not run, and counts as that prerequisite's cause does. Sets
# $passed, $failed and $skipped.
passed=0 failed=0 skipped=0 step_pid=
declare -A needs=() result=()
run_steps() {
    local runner=$1 s prereq rc start took
    local -A said=([failed]=failed [skipped]="was skipped" ["not run, failed"]="was not run"
        ["not run, skipped"]="was not run")
    shift
    for s; do
        echo "=== $s"
        start=$SECONDS
        prereq=${needs[$s]:-}
        if [ -n "$prereq" ] && [ "${result[$prereq]}" != passed ]; then
            echo "--- $s: not run: it needs $prereq, which ${said[${result[$prereq]}]}" >&2
            result[$s]="not run, ${result[$prereq]#not run, }"
            if [ "${result[$s]}" = "not run, skipped" ] && [ -z "$strict" ]; then
                skipped=$((skipped + 1))
            else
                failed=$((failed + 1))
            fi
            continue
        fi
        set -m
        (
            set -euo pipefail
            "$runner" "$s"
        ) &
        step_pid=$!
        set +m
        wait "$step_pid"
        rc=$?
        step_pid=
        took=$((SECONDS - start))
        if [ "$rc" -eq 77 ] && [ -z "$strict" ]; then
            result[$s]=skipped
            skipped=$((skipped + 1))
            echo "--- $s: skipped ($took s)"
        elif [ "$rc" -eq 0 ]; then
            result[$s]=passed
            passed=$((passed + 1))
            echo "--- $s: passed ($took s)"
        else
            result[$s]=failed
            failed=$((failed + 1))
            [ "$rc" -ne 77 ] || echo "$prog: --strict: a step that cannot run fails" >&2
            echo "--- $s: FAILED ($took s)" >&2
        fi
    done
}

# stop_step: the running step's whole process group, asked to stop, then
# killed a few seconds later.
stop_step() {
    [ -n "$step_pid" ] || return 0
    kill -TERM -- "-$step_pid" 2>/dev/null
    for _ in 1 2 3 4 5; do
        kill -0 -- "-$step_pid" 2>/dev/null || break
        sleep 1
    done
    kill -KILL -- "-$step_pid" 2>/dev/null
    wait "$step_pid" 2>/dev/null
    step_pid=
}

# summary: the last line, and the exit status.
summary() {
    echo "$prog: $passed passed, $failed failed, $skipped skipped"
    [ "$failed" -eq 0 ]
}
