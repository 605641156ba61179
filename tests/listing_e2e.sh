#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# The program against the real kernel, its listing checked against
# `ip -4 -o addr` and against the lines a case expects.
#
# A function case_NAME is the test listing.NAME: it runs in a throwaway
# network namespace of its own and sets up links and addresses there with
# iproute2. A function host_case_NAME needs no addresses of its own: it runs
# in the network namespace it is started in, and only where that holds no
# IPv4 address in a new one with loopback up, so that the program has
# something to list. A comment "# labels: ..." after the function's name
# gives the test more ctest labels: what else it needs (tests/CMakeLists.txt).
#
# usage: listing_e2e.sh PROGRAM [CASE...]   (every case when none is named)
#        listing_e2e.sh --list   (every case, "host" or "netns", and its labels)
# Environment: NET_IFINFO_EMULATOR, the command that runs a program built
# for another target (qemu-user), if any.
set -u

prog=$1
[ "$prog" = --list ] || prog=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
shift
read -ra run <<<"${NET_IFINFO_EMULATOR:-}"
run+=("$prog")

# Lacking rights or a tool exits 77 and says which: a skip, or a failure
# where the build asks for strict tests.
skip() {
    echo "SKIP: $*" >&2
    exit 77
}
need() { command -v "$1" >/dev/null || skip "$1 is not installed"; }

# strace, and the right to trace: a host may refuse ptrace (yama's
# ptrace_scope=3, gVisor, a container's profile). Asked of a trivial
# command, so that a fault of the program under strace still fails.
need_strace() {
    need strace
    local err
    err=$(strace -f -qq -o /dev/null true 2>&1) ||
        skip "no right to trace a program here (strace true: ${err:-it failed})"
}

fail() {
    echo "  $*" >&2
    failed=1
}

# iproute2's view, in the program's format.
ip_view() {
    ip -4 -o addr show | awk -f "$here/ip_view.awk"
}

# exited STATUS RC [WHAT]: a run that wrote its stdout to $tmp/out and its
# stderr to $tmp/err exited with RC, which must be STATUS, and wrote nothing
# on stderr, nor on stdout unless STATUS is 0. WHAT names the run.
exited() {
    local what=${3:+$3: }
    [ "$2" -eq "$1" ] || fail "${what}exit status $2, want $1"
    [ "$1" -eq 0 ] || [ ! -s "$tmp/out" ] || fail "${what}stdout: $(cat "$tmp/out")"
    [ ! -s "$tmp/err" ] || fail "${what}stderr: $(cat "$tmp/err")"
}

# listed: a run that exits 0, writes nothing on stderr, and lists what
# iproute2 lists; the listing is left in $tmp/out.
listed() {
    local rc
    "${run[@]}" >"$tmp/out" 2>"$tmp/err"; rc=$?
    exited 0 "$rc"
    same_as_ip "$(cat "$tmp/out")"
}

# check_listing LINE... : listed, and stdout equal to the given lines.
check_listing() {
    local out want
    listed
    out=$(cat "$tmp/out")
    want=$(printf '%s\n' "$@")
    [ "$out" = "$want" ] || fail "stdout:"$'\n'"$out"$'\n'"  want:"$'\n'"$want"
}

# same_as_ip LISTING: the listing equals iproute2's view.
same_as_ip() {
    local ipv
    ipv=$(ip_view)
    [ "$1" = "$ipv" ] || fail "stdout:"$'\n'"$1"$'\n'"  differs from ip -4 -o addr:"$'\n'"$ipv"
}

# check_status STATUS TARGET : stdout to TARGET ("-" closes it); the run
# exits with STATUS and writes nothing to stderr.
check_status() {
    local rc
    : >"$tmp/out"
    if [ "$2" = - ]; then
        "${run[@]}" >&- 2>"$tmp/err"; rc=$?
    else
        "${run[@]}" >"$2" 2>"$tmp/err"; rc=$?
    fi
    exited "$1" "$rc" "stdout to $2"
}

# traced STRACE-OPTION... : the program under strace. LeakSanitizer cannot
# run under a tracer; the seam tests cover leaks.
traced() {
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -qq "$@" "${run[@]}"
}

# check_fault INJECTION : the system call fault (strace -e inject=) makes the
# run exit 255 with nothing on either stream.
check_fault() {
    local rc
    traced -o /dev/null -e inject="$1" >"$tmp/out" 2>"$tmp/err"; rc=$?
    exited 255 "$rc" "$1"
}

veth() { ip link add "$1" type veth peer name "$2"; }

# many_addresses LINK N: N addresses from 198.18.0.0/15 on LINK.
many_addresses() {
    local i
    for ((i = 0; i < $2; i++)); do
        echo "addr add 198.18.$((i / 250)).$((i % 250 + 1))/15 dev $1"
    done | ip -batch -
}

# A new namespace has only lo, down and without addresses.
case_no_address_at_all() {
    check_listing
}
case_loopback_only() {
    ip link set lo up
    check_listing lo:127.0.0.1
}
# The machine's own addresses, whatever they are.
host_case_matches_ip_on_this_machine() {
    listed
}
case_ipv6_only() {
    ip link set lo up
    ip addr del 127.0.0.1/8 dev lo
    veth v0 v1
    ip addr add 2001:db8::1/64 dev v0 nodad
    check_listing
}
case_label_with_colon() {
    ip link set lo up
    ip addr add 203.0.113.9/32 dev lo label lo:x
    ip addr add 203.0.113.10/32 dev lo label lo:x:y
    check_listing lo:127.0.0.1 lo:x:203.0.113.9 lo:x:y:203.0.113.10
}
# A name may hold any byte but NUL: a label set over netlink (iproute2
# refuses it) holds a newline, a device name an escape sequence. Each address
# stays one line, its name's control bytes written as \ooo, and the lines
# split at their last colon give back what ip lists. A UTF-8 name and a
# backslash print unchanged.
case_control_bytes_in_names() {
    need python3
    local dev=$'e\e[31mX' rc got want
    ip link set lo up
    veth "$dev" 'w\1'
    ip addr add 10.1.1.1/24 dev "$dev"
    ip addr add 10.1.1.2/24 dev 'w\1' label 'w\1:grüße'
    python3 "$here/netlink_label.py" lo 10.9.9.9 $'lo:x\nevil' 2>"$tmp/err" ||
        { fail "cannot add the label: $(cat "$tmp/err")"; return; }
    ip addr add 10.9.9.10/32 dev lo
    "${run[@]}" >"$tmp/out" 2>"$tmp/err"; rc=$?
    exited 0 "$rc"
    got=$(cat "$tmp/out")
    # veth registers the peer first, so it has the lower index.
    want=$(printf '%s\n' lo:127.0.0.1 'lo:x\012evil:10.9.9.9' lo:10.9.9.10 \
        'w\1:grüße:10.1.1.2' 'e\033[31mX:10.1.1.1')
    [ "$got" = "$want" ] || fail "stdout:"$'\n'"$got"$'\n'"  want:"$'\n'"$want"
    [ "$(LC_ALL=C tr -d '\n\040-\176\200-\377' <"$tmp/out" | wc -c)" -eq 0 ] ||
        fail "a control byte other than the line ends got out"
    got=$(sed 's/.*://' "$tmp/out" | sort)
    want=$(ip -4 -o addr show | sed -n 's/.* inet \([0-9.]*\)\/.*/\1/p' | sort)
    [ "$got" = "$want" ] || fail "addresses:"$'\n'"$got"$'\n'"  ip lists:"$'\n'"$want"
}
case_secondary_addresses() {
    veth v0 v1
    ip link set v0 up
    ip addr add 198.51.100.1/24 dev v0
    ip addr add 198.51.100.2/24 dev v0
    ip addr add 198.51.100.3/24 dev v0
    check_listing v0:198.51.100.1 v0:198.51.100.2 v0:198.51.100.3
}
case_link_down() {
    veth v0 v1
    ip addr add 198.51.100.1/24 dev v0
    check_listing v0:198.51.100.1
}
case_several_links() {
    ip link set lo up
    veth v0 v1
    veth w0 w1
    ip link set v0 up
    ip link set v1 up
    ip addr add 203.0.113.1/24 dev w1
    ip addr add 198.51.100.1/24 dev v0
    ip addr add 192.0.2.1/24 dev v1
    ip addr add 198.51.100.9/24 dev v0 label v0:9
    ip addr add 2001:db8::1/64 dev v0 nodad
    check_listing lo:127.0.0.1 v1:192.0.2.1 v0:198.51.100.1 v0:9:198.51.100.9 \
        w1:203.0.113.1
}
# A point-to-point link (tun) lists each address's local end, not its peer.
case_point_to_point_shows_local_end() { # labels: tun
    local err
    err=$(ip tuntap add t0 mode tun 2>&1) ||
        skip "no rights to create a tun link (ip tuntap add: $err)"
    ip addr add 192.0.2.1 peer 192.0.2.2/32 dev t0
    ip addr add 198.51.100.1 peer 198.51.100.2/32 dev t0 label t0:p
    check_listing t0:192.0.2.1 t0:p:198.51.100.1
}
host_case_stdout_full() {
    check_status 255 /dev/full
}
host_case_stdout_closed() {
    check_status 255 -
}
case_empty_listing_writes_nothing() {
    check_status 0 /dev/full
    check_status 0 -
}
# Only the first write fails: stdio drops that buffer, later writes and the
# final flush succeed, and the listing is cut short all the same. Needs more
# output than one stdio buffer holds. glibc writes with write, musl with
# writev.
case_first_write_fails_midway() { # labels: strace
    need_strace
    local rc
    veth v0 v1
    many_addresses v0 400
    traced -o /dev/null -e inject=write,writev:error=ENOSPC:when=1 >"$tmp/out" 2>"$tmp/err"; rc=$?
    # What got out before the failure stays out: stdout is not empty.
    mv "$tmp/out" "$tmp/listed"
    exited 255 "$rc"
    [ "$(wc -l <"$tmp/listed")" -lt 400 ] || fail "the whole listing got out; nothing was injected"
}

# A sandbox that refuses netlink sockets (seccomp profiles, serverless
# runtimes): the interface list cannot be read, so 255 and silence.
host_case_sandbox_refuses_netlink() { # labels: libseccomp
    local err rc
    # The launcher runs on this machine, around the emulator in a cross
    # build: the machine's compiler and libseccomp build it.
    need "${HOST_CC:-cc}"
    need pkg-config
    pkg-config --exists libseccomp || skip "libseccomp is not installed (Debian: libseccomp-dev)"
    local werror=()
    [ "${WARNINGS_AS_ERRORS:-0}" != 1 ] || werror=(-Werror)
    # shellcheck disable=SC2046
    "${HOST_CC:-cc}" -std=c99 -Wall -Wextra "${werror[@]}" "$here/no_netlink_sandbox.c" \
        $(pkg-config --cflags --libs libseccomp) -o "$tmp/sandbox" 2>"$tmp/err" ||
        fail "cannot build the seccomp launcher: $(cat "$tmp/err")"
    [ -x "$tmp/sandbox" ] || return
    # The right to load a filter: a host may refuse seccomp (a container's
    # profile, gVisor); the launcher then exits 126.
    "$tmp/sandbox" EPERM true 2>"$tmp/err"; rc=$?
    [ "$rc" -ne 126 ] || skip "no right to load a seccomp filter here ($(cat "$tmp/err"))"
    [ "$rc" -eq 0 ] || { fail "the launcher failed on true: exit status $rc: $(cat "$tmp/err")"; return; }
    for err in EPERM EACCES EAFNOSUPPORT EINVAL; do
        "$tmp/sandbox" "$err" "${run[@]}" >"$tmp/out" 2>"$tmp/err"; rc=$?
        exited 255 "$rc" "$err"
    done
}

# Links, labelled addresses and addresses come and go while the program
# runs: each run either lists every address that stays, in well-formed
# lines, or fails with 255 and silence. The changing addresses on lo stand
# in the list before the ones that stay.
churn() {
    local i
    for ((i = 0; i < 100000; i++)); do
        [ -e "$tmp/churning" ] || return 0
        ip addr add 192.0.2.50/32 dev lo label lo:t
        ip link add c0 type veth peer name c1
        ip addr add 192.0.2.51/32 dev lo
        ip addr add 203.0.113.1/24 dev c0 label c0:x
        ip addr del 192.0.2.50/32 dev lo
        ip link set c0 up
        ip addr del 192.0.2.51/32 dev lo
        ip link del c0
    done 2>/dev/null
}
case_links_and_addresses_change_while_listing() {
    local round rc want listed=0
    ip link set lo up
    veth v0 v1
    many_addresses v0 100
    ip addr add 198.51.100.1/24 dev v0 label v0:s
    ip_view >"$tmp/stable"
    touch "$tmp/churning"
    churn &
    for ((round = 1; round <= 300 && failed == 0; round++)); do
        "${run[@]}" >"$tmp/out" 2>"$tmp/err"; rc=$?
        if [ "$rc" -eq 0 ]; then
            listed=$((listed + 1))
            grep -vxE '[^[:space:]]+:[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+' "$tmp/out" &&
                fail "run $round: malformed lines above"
            grep -vxFf "$tmp/out" "$tmp/stable" && fail "run $round: lost the lines above"
        fi
        want=255
        [ "$rc" -ne 0 ] || want=0
        exited "$want" "$rc" "run $round"
    done
    rm -f "$tmp/churning"
    wait
    # Runs that all failed would check no line at all.
    [ "$listed" -gt 0 ] || fail "none of the $((round - 1)) runs listed anything"
    echo "$listed of $((round - 1)) runs listed, the others exited 255"
}

# Every network call that the libc's getifaddrs makes, found by tracing one
# clean run (glibc: socket, bind, getsockname, sendto and recvmsg; musl:
# socket, sendto and recvfrom), fails once, at its first and at its last
# occurrence: each run exits 255 with nothing on either stream.
host_case_each_network_call_fails() { # labels: strace
    need_strace
    local call calls n last
    traced -o "$tmp/trace" -e trace=%network >/dev/null 2>&1 ||
        fail "the clean run under strace failed"
    calls=$(sed -n 's/^[0-9]* *\([a-z_0-9]*\)(.*/\1/p' "$tmp/trace" | sort -u)
    grep -qx socket <<<"$calls" || fail "no socket call traced: $calls"
    for call in $calls; do
        last=$(grep -c "^[0-9]* *$call(" "$tmp/trace")
        for n in $(printf '%s\n' 1 "$last" | sort -u); do
            check_fault "$call:error=ENOBUFS:when=$n"
        done
    done
    echo "injected into: $(tr '\n' ' ' <<<"$calls")"
    return 0
}

# The static program alone in an otherwise empty root folder, as in a
# container image without a libc: no loader, no /proc, no /dev.
alone_in_empty_root() {
    ip link set lo up
    veth v0 v1
    ip addr add 198.51.100.1/24 dev v0
    ip addr add 198.51.100.2/24 dev v0 label v0:1
    mkdir "$tmp/root" && cp "$prog" "$tmp/root/" || { fail "cannot set up the empty root"; return; }
    run=(chroot "$tmp/root" "/$(basename "$prog")")
    check_listing lo:127.0.0.1 v0:198.51.100.1 v0:1:198.51.100.2
}

if [ "$prog" = --list ]; then
    # What tests/CMakeLists.txt registers: every function that a full run
    # runs, however it is declared.
    declare -F | sed -n 's/^declare -f \(host_\)\{0,1\}case_//p' | while read -r c; do
        line=$(grep -m 1 -E "^(function +)?(host_)?case_$c( |\(|\{|$)" "$0")
        kind=netns
        [[ $line != *host_case_* ]] || kind=host
        labels=""
        [[ $line != *"# labels: "* ]] || labels=${line##*# labels: }
        echo "$c $kind $labels"
    done
    exit 0
fi

if [ "${1:-}" = --inside ]; then
    # Runs one case where the driver below put it.
    tmp=$(mktemp -d) || exit 1
    trap 'rm -rf "$tmp"' EXIT
    failed=0
    [ "${3:-}" != --lo-up ] || ip link set lo up || exit 1
    if declare -F "case_$2" >/dev/null; then
        "case_$2"
    elif declare -F "host_case_$2" >/dev/null; then
        "host_case_$2"
    else
        "$2"
    fi
    exit "$failed"
fi

need ip
if [ "$(id -u)" -eq 0 ]; then netns=(unshare -n); else netns=(unshare -rn); fi
netns_err=$("${netns[@]}" true 2>&1) && netns_err=
no_netns="no rights to create a network namespace (${netns[*]}: $netns_err)"

# run_case CASE: runs it in a namespace of its own, or a host case here.
run_case() {
    if declare -F "host_case_$1" >/dev/null; then
        if [ -n "$(ip_view)" ]; then
            bash "$0" "$prog" --inside "$1"
            return
        fi
        [ -z "$netns_err" ] || { echo "SKIP: no IPv4 address here to list, and $no_netns" >&2; return 77; }
        "${netns[@]}" bash "$0" "$prog" --inside "$1" --lo-up
        return
    fi
    [ -z "$netns_err" ] || { echo "SKIP: $no_netns" >&2; return 77; }
    "${netns[@]}" bash "$0" "$prog" --inside "$1"
}

cases=("$@")
[ ${#cases[@]} -gt 0 ] ||
    mapfile -t cases < <(declare -F | sed -n 's/^declare -f \(host_\)\{0,1\}case_//p')
passed=0 failures=0 skipped=0 reasons=""
for c in "${cases[@]}"; do
    out=$(run_case "$c" 2>&1); rc=$?
    case $rc in
        0) passed=$((passed + 1)); echo "ok   $c"; [ -z "$out" ] || printf '  %s\n' "$out" ;;
        77) skipped=$((skipped + 1)); reasons+="$c: ${out#SKIP: }"$'\n' ;;
        *) failures=$((failures + 1)); printf 'FAIL %s\n%s\n' "$c" "$out" >&2 ;;
    esac
done
[ ${#cases[@]} -eq 1 ] || echo "$passed passed, $failures failed, $skipped skipped"
[ "$failures" -eq 0 ] || exit 1
[ "$skipped" -eq 0 ] || skip "${reasons%$'\n'}"
