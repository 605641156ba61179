#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# The packages as a distribution would take them: split Debian packages with
# the right files, architecture and dependencies (lintian finds nothing to
# say); RPM packages split as Fedora splits them (rpmlint finds no error);
# byte-identical .deb files from two builds of one commit; the shared
# library's ABI unchanged against the baseline in tests/abi.
#
# usage: package_e2e.sh CASE SOURCE_DIR BUILD_DIR WORK_DIR
# Environment: SHARED and STATIC (1 when the build makes that library),
# EXPECT_HARDENED and EXPECT_FORTIFIED (for binary_check.sh), CC and CXX
# (the build's compilers, for the ABI check's own build).
set -euo pipefail

case_name=$1 src=$2 build=$3 work=$4
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")
program=$(find "$build" -maxdepth 1 -name net_ifinfo_test -type f)

mkdir -p "$work"

die() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed"; }

# The Debian architecture of the program, read from its ELF header.
deb_arch() {
    case $(readelf -h "$program" | sed -n 's/ *Machine: *//p') in
    *X86-64*) echo amd64 ;;
    *80386*) echo i386 ;;
    AArch64) echo arm64 ;;
    *S/390*) echo s390x ;;
    *) die "unknown machine: $(readelf -h "$program")" ;;
    esac
}

# has PACKAGE FILE...: the package holds each file.
has() {
    local pkg=$1 f list
    shift
    list=$(dpkg-deb -c "$pkg" | awk '{ print $6 }')
    for f; do grep -qxF ".$f" <<<"$list" || die "$(basename "$pkg") lacks $f"; done
}

make_debs() {
    rm -rf "$work/deb"
    (cd "$build" && cpack -G DEB -B "$work/deb") >"$work/cpack-deb.log" 2>&1 ||
        { cat "$work/cpack-deb.log"; die "cpack -G DEB"; }
}

case $case_name in
deb)
    # The split, the files of each package, its control data, and the
    # packaged program as hardened as the build.
    make_debs
    arch=$(deb_arch) lib=/usr/$libdir
    prog_deb=$work/deb/net-ifinfo_${version}_$arch.deb
    dev_deb=$work/deb/libnet-ifinfo-dev_${version}_$arch.deb
    lib_deb=$work/deb/libnet-ifinfo1_${version}_$arch.deb
    expected=("$prog_deb" "$dev_deb")
    [ "${SHARED:-0}" = 1 ] && expected+=("$lib_deb")
    [ "$(ls "$work"/deb/*.deb | sort)" = "$(printf '%s\n' "${expected[@]}" | sort)" ] ||
        die "packages: $(ls "$work"/deb/*.deb), want ${expected[*]}"
    for deb in "${expected[@]}"; do
        [ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] ||
            die "$(basename "$deb") says $(dpkg-deb -f "$deb" Architecture), the program is $arch"
        pkg=$(dpkg-deb -f "$deb" Package)
        has "$deb" "/usr/share/doc/$pkg/copyright" "/usr/share/doc/$pkg/changelog.gz"
    done

    has "$prog_deb" /usr/bin/net_ifinfo_test /usr/share/man/man1/net_ifinfo_test.1.gz
    [ "$(dpkg-deb -f "$prog_deb" Section)" = net ] || die "net-ifinfo is not in section net"
    dpkg-deb -f "$prog_deb" Depends | grep -q '^libc6 (>= ' ||
        die "net-ifinfo depends on: $(dpkg-deb -f "$prog_deb" Depends)"
    dpkg-deb -x "$prog_deb" "$work/deb/root"
    bash "$src/tests/binary_check.sh" "$work/deb/root/usr/bin/net_ifinfo_test"

    has "$dev_deb" /usr/include/net_ifinfo.h "$lib/pkgconfig/net_ifinfo.pc" \
        "$lib/cmake/net_ifinfo/net_ifinfoConfig.cmake" \
        "$lib/cmake/net_ifinfo/net_ifinfoConfigVersion.cmake" \
        "$lib/cmake/net_ifinfo/net_ifinfoTargets.cmake" \
        /usr/share/man/man3/net_ifinfo_new.3.gz /usr/share/man/man3/net_ifinfo_free.3.gz
    [ "${STATIC:-0}" = 1 ] && has "$dev_deb" "$lib/libnet_ifinfo.a"
    [ "$(dpkg-deb -f "$dev_deb" Section)" = libdevel ] || die "the -dev package is not in libdevel"
    dpkg-deb -x "$dev_deb" "$work/deb/dev"
    grep -qx 'prefix=/usr' "$work/deb/dev$lib/pkgconfig/net_ifinfo.pc" ||
        die "packaged net_ifinfo.pc: $(cat "$work/deb/dev$lib/pkgconfig/net_ifinfo.pc")"

    if [ "${SHARED:-0}" = 1 ]; then
        has "$dev_deb" "$lib/libnet_ifinfo.so"
        has "$lib_deb" "$lib/libnet_ifinfo.so.1" "$lib/libnet_ifinfo.so.$version"
        [ "$(dpkg-deb -f "$dev_deb" Depends)" = "libnet-ifinfo1 (= $version)" ] ||
            die "the -dev package depends on: $(dpkg-deb -f "$dev_deb" Depends)"
        [ "$(dpkg-deb -f "$lib_deb" Section)" = libs ] || die "libnet-ifinfo1 is not in libs"
        dpkg-deb -f "$lib_deb" Depends | grep -q '^libc6 (>= ' ||
            die "libnet-ifinfo1 depends on: $(dpkg-deb -f "$lib_deb" Depends)"
        dpkg-deb -e "$lib_deb" "$work/deb/control"
        grep -qx "libnet_ifinfo 1 libnet-ifinfo1 (>= $version)" "$work/deb/control/shlibs" ||
            die "shlibs: $(cat "$work/deb/control/shlibs")"
        grep -q '^ net_ifinfo_new@NET_IFINFO_1.0 ' "$work/deb/control/symbols" || die "no symbols file"
        grep -qx 'activate-noawait ldconfig' "$work/deb/control/triggers" || die "no ldconfig trigger"
        for script in preinst postinst prerm postrm; do
            [ ! -e "$work/deb/control/$script" ] || die "libnet-ifinfo1 has a $script script"
        done
    fi
    echo "ok: $(cd "$work/deb" && ls ./*.deb | tr '\n' ' ')"
    ;;
lintian)
    # Every .deb, pedantic: no error, no warning. The info tags that remain
    # are explained in docs/packaging.md.
    need lintian
    make_debs
    out=$(lintian --pedantic --display-info --tag-display-limit 0 "$work"/deb/*.deb 2>&1 |
        grep -v 'running with root privileges' || true)
    [ -z "$out" ] || printf '%s\n' "$out"
    ! grep -q '^[EW]: ' <<<"$out" || die "lintian reports errors or warnings"
    echo "ok: lintian --pedantic reports no error and no warning"
    ;;
rpm)
    # Split as Fedora splits a library; License MIT; no system folder owned;
    # rpmlint reports no error.
    need rpmbuild
    need rpmlint
    rm -rf "$work/rpm"
    (cd "$build" && cpack -G RPM -B "$work/rpm") >"$work/cpack-rpm.log" 2>&1 ||
        { cat "$work/cpack-rpm.log"; die "cpack -G RPM"; }
    names=$(for r in "$work"/rpm/*.rpm; do rpm -qp --qf '%{NAME}\n' "$r"; done | sort | tr '\n' ' ')
    [ "$names" = "net-ifinfo net-ifinfo-devel net-ifinfo-libs " ] || die "RPM packages: $names"
    lib=/usr/$libdir
    files() { rpm -qlp "$work"/rpm/"$1"-"$version"-*.rpm; }
    for want in "net-ifinfo /usr/bin/net_ifinfo_test" "net-ifinfo /usr/share/man/man1/net_ifinfo_test.1.gz" \
        "net-ifinfo-libs $lib/libnet_ifinfo.so.1" "net-ifinfo-libs $lib/libnet_ifinfo.so.$version" \
        "net-ifinfo-devel $lib/libnet_ifinfo.so" "net-ifinfo-devel /usr/include/net_ifinfo.h" \
        "net-ifinfo-devel $lib/pkgconfig/net_ifinfo.pc" "net-ifinfo-devel $lib/libnet_ifinfo.a" \
        "net-ifinfo-devel $lib/cmake/net_ifinfo/net_ifinfoConfig.cmake"; do
        read -r pkg f <<<"$want"
        files "$pkg" | grep -qxF "$f" || die "$pkg lacks $f"
    done
    for r in "$work"/rpm/*.rpm; do
        [ "$(rpm -qp --qf '%{LICENSE}' "$r")" = MIT ] || die "$(basename "$r"): License $(rpm -qp --qf '%{LICENSE}' "$r")"
        rpm -qp --qf '%{DESCRIPTION}' "$r" | grep -q 'IPv4' || die "$(basename "$r") has no description"
        for dir in /usr /usr/bin /usr/include /usr/lib "$lib" "$lib/pkgconfig" "$lib/cmake" \
            /usr/share /usr/share/man /usr/share/man/man1 /usr/share/man/man3 /usr/share/doc; do
            rpm -qlp "$r" | grep -qxF "$dir" && die "$(basename "$r") owns the system folder $dir"
        done
    done
    rpm -qp --requires "$work"/rpm/net-ifinfo-devel-*.rpm | grep -q "^net-ifinfo-libs = $version" ||
        die "net-ifinfo-devel does not require net-ifinfo-libs"
    out=$(rpmlint -c "$src/tests/rpmlint.toml" "$work"/rpm/*.rpm 2>&1) || true
    printf '%s\n' "$out"
    ! grep -q ': E: ' <<<"$out" || die "rpmlint reports errors"
    echo "ok: $names"
    ;;
reproducible)
    # Two clones of the last commit at different paths, built and packaged
    # at different times under umask 022 and 002, with nothing set by hand.
    need git
    git -C "$src" rev-parse --verify -q HEAD >/dev/null || skip "$src is not a git checkout"
    rm -rf "$work/repro"
    mkdir -p "$work/repro"
    for n in 1 2; do
        dir=$work/repro/clone-$n-$RANDOM
        git clone -q "$src" "$dir"
        (
            unset SOURCE_DATE_EPOCH
            [ "$n" = 1 ] && umask 022 || umask 002
            cd "$dir"
            cmake --preset package -DBUILD_TESTING=OFF &&
                cmake --build --preset package &&
                cpack --preset package -G DEB -B "$work/repro/out-$n"
        ) >"$work/repro/build-$n.log" 2>&1 || { cat "$work/repro/build-$n.log"; die "package build $n"; }
        sleep 1
    done
    echo "commit $(git -C "$src" rev-parse --short HEAD):"
    for deb in "$work"/repro/out-1/*.deb; do
        other=$work/repro/out-2/$(basename "$deb")
        cmp -s "$deb" "$other" || {
            diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$other") || true
            die "$(basename "$deb") differs between the two builds"
        }
        echo "ok: $(basename "$deb") is byte-identical ($(sha256sum <"$deb" | cut -c1-16))"
    done
    ;;
abi)
    # The shared library, built with debug information, against the
    # baseline: any change to the exported functions or to the records they
    # take fails.
    need abidiff
    baseline=$src/tests/abi/libnet_ifinfo.so.1.abi
    dir=$work/abi-build
    rm -rf "$dir"
    mkdir -p "$work"
    cmake -S "$src" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_SHARED_LIBS=ON \
        ${CC:+-DCMAKE_C_COMPILER="$CC"} ${CXX:+-DCMAKE_CXX_COMPILER="$CXX"} \
        -DBUILD_TESTING=OFF -DNET_IFINFO_HARDENING=OFF >"$dir.log" 2>&1 &&
        cmake --build "$dir" --target net_ifinfo >>"$dir.log" 2>&1 || { cat "$dir.log"; die "building $dir"; }
    lib=$(readlink -f "$dir/libnet_ifinfo.so.1")
    rc=0
    abidiff --headers-dir2 "$src/src" --drop-private-types --fail-no-debug-info "$baseline" "$lib" || rc=$?
    if [ "$rc" -ne 0 ]; then
        echo "The ABI differs from tests/abi/libnet_ifinfo.so.1.abi (abidiff status $rc)."
        echo "If the change is deliberate (see the README on SOVERSION), regenerate the baseline:"
        echo "  abidw --headers-dir src --drop-private-types --no-corpus-path --no-comp-dir-path --short-locs \\"
        echo "      --out-file tests/abi/libnet_ifinfo.so.1.abi $lib"
        die "ABI change"
    fi
    echo "ok: the ABI equals the baseline"
    ;;
*) die "unknown case $case_name" ;;
esac
