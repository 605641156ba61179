#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# The release as distributions take it:
#   versions     NEWS.md, debian/changelog, net-ifinfo.spec, the manual pages and
#                project(VERSION) name the same version.
#   build_depends  debian/control's Build-Depends name the build and check
#                groups of scripts/debian-packages.txt, no more, no less.
#   dist         scripts/release makes the tarball of the tree under test
#                (its tracked files, committed or not), the same bytes twice.
#   tarball      the tarball unpacked outside any repository, read-only, and
#                built by an unprivileged user with CI=true under Fedora's,
#                Ubuntu's and Debian's flags: the flags reach every compile
#                and link line, with their own optimisation and
#                _FORTIFY_SOURCE level and nothing that overrides them; the
#                tests pass and DESTDIR installs only what is packaged.
#   deb          dpkg-buildpackage from the tarball, unprivileged with
#                CI=true: the split, lintian --pedantic and blhc clean, and
#                the same .deb bytes from a second build at another path
#                under umask 002 with nocheck, which runs no test.
#   autopkgtest  debian/tests against the installed packages (needs root).
#   rpm          rpmbuild -ta from the tarball: the split into %{_libdir},
#                no system folder owned, no rpmlint error.
#   abi          the shared library's ABI against tests/abi.
#
# usage: package_e2e.sh CASE SOURCE_DIR WORK_DIR
# Environment: CC and CXX, the build's compilers, for the abi case.
set -euo pipefail

case_name=$1 src=$2 work=$3

die() { echo "FAIL: $*"; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }
need() { command -v "$1" >/dev/null || skip "$1 is not installed"; }

version=$(sed -n 's/^ *VERSION \([0-9][0-9.]*\)$/\1/p' "$src/CMakeLists.txt")
name=net-ifinfo-$version

# The builder: nobody when the tests run as root, as a distribution's build
# daemon builds unprivileged; with CI=true, as GitLab and GitHub set it.
builder=()
need_builder() {
    if [ "$(id -u)" -eq 0 ]; then
        need setpriv
        id nobody >/dev/null 2>&1 || skip "there is no user nobody to build as"
        builder=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    fi
}

# builder_root NAME: a fresh folder in /tmp, outside any repository, that
# the builder owns.
builder_root() {
    local dir
    dir=$(mktemp -d "${TMPDIR:-/tmp}/net-ifinfo-$1.XXXXXX")
    chmod 755 "$dir"
    [ "$(id -u)" -ne 0 ] || chown nobody "$dir"
    echo "$dir"
}

# as_builder [VAR=VALUE...] COMMAND...: in a clean environment, under the
# umask in UMASK (022 by default).
as_builder() {
    (
        umask "${UMASK:-022}"
        "${builder[@]}" env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
            HOME="$home" LANG=C.UTF-8 CI=true "$@"
    )
}

# The tarball that the dist case made.
dist_tarball() {
    local t=$work/dist/$name.tar.gz
    [ -f "$t" ] || die "no $t: package.dist makes it"
    echo "$t"
}

# unpack TARBALL DIR: the tarball unpacked in DIR by the builder.
unpack() {
    cp "$1" "$2/"
    as_builder tar -xzf "$2/$(basename "$1")" -C "$2"
}

# listed LINE LIST: LINE is one of the lines of LIST.
listed() { grep -qxF -- "$1" <<<"$2"; }

# Flag sets, as each distribution's build passes them (Fedora's without its
# -specs= files for GCC). CPPFLAGS go into CFLAGS and CXXFLAGS, as debhelper does
# for CMake.
flags_fedora() {
    CFLAGS="-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall"
    CFLAGS+=" -Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3"
    CFLAGS+=" -Wp,-D_GLIBCXX_ASSERTIONS -fstack-protector-strong -fasynchronous-unwind-tables"
    CFLAGS+=" -fstack-clash-protection"
    [ "$(uname -m)" != x86_64 ] || CFLAGS+=" -m64 -mtune=generic -fcf-protection"
    CXXFLAGS=$CFLAGS
    LDFLAGS="-Wl,-z,relro -Wl,--as-needed -Wl,-z,now -flto=auto -ffat-lto-objects -Wl,--build-id=sha1"
}
flags_ubuntu() {
    CFLAGS="-g -O2 -flto=auto -ffat-lto-objects -fstack-protector-strong -fstack-clash-protection"
    CFLAGS+=" -Wformat -Werror=format-security -ffile-prefix-map=$1=."
    [ "$(uname -m)" != x86_64 ] || CFLAGS+=" -fcf-protection"
    CFLAGS+=" -Wdate-time -D_FORTIFY_SOURCE=3"
    CXXFLAGS=$CFLAGS
    LDFLAGS="-Wl,-Bsymbolic-functions -flto=auto -ffat-lto-objects -Wl,-z,relro -Wl,-z,now"
}
flags_debian() {
    local cppflags
    cppflags=$(cd "$1" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
    CFLAGS="$(cd "$1" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CFLAGS) $cppflags"
    CXXFLAGS="$(cd "$1" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS) $cppflags"
    LDFLAGS=$(cd "$1" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)
}

# only_theirs WORDS...: the _FORTIFY_SOURCE and -O words among WORDS, in order.
only_theirs() {
    local w
    for w; do
        [[ $w =~ _FORTIFY_SOURCE|^-O ]] && printf '%s\n' "$w"
    done
    return 0
}

# check_lines BUILD: every compile line of BUILD has every word of the
# language's flags, and the same optimisation and _FORTIFY_SOURCE words as
# those flags, in the same order: nothing lowers, raises or redefines them.
# Every link line has every word of LDFLAGS. No build step runs a test.
check_lines() {
    local build=$1 cc cxx line w set compiles=0 links=0 commands
    local -a words
    cc=$(sed -n 's/^CMAKE_C_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
    cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
    commands=$(ninja -C "$build" -t commands)
    [[ $commands != *GoogleTestAddTests* ]] ||
        die "the build runs a test program to list its tests (gtest_discover_tests at build time)"
    while IFS= read -r line; do
        read -ra words <<<"${line#*&& }"
        case ${words[0]} in
        "$cc") set=$CFLAGS ;;
        "$cxx") set=$CXXFLAGS ;;
        *) continue ;;
        esac
        if [[ " $line " == *" -c "* ]]; then
            compiles=$((compiles + 1))
            # shellcheck disable=SC2086
            [ "$(only_theirs "${words[@]}")" = "$(only_theirs $set)" ] ||
                die "optimisation or _FORTIFY_SOURCE changed:"$'\n'"$line"
        else
            links=$((links + 1))
            set=$LDFLAGS
        fi
        for w in $set; do
            [[ " $line " == *" $w "* ]] || die "'$w' is missing from:"$'\n'"$line"
        done
    done <<<"$commands"
    [ "$compiles" -gt 0 ] && [ "$links" -gt 0 ] || die "no compile or link line in $build"
    echo "ok: $compiles compile and $links link lines carry the flags and their levels"
}

case $case_name in
versions)
    cmake_v=$version
    news_v=$(sed -n '/^## [0-9]/{s/^## \([0-9][0-9.]*\).*/\1/p;q}' "$src/NEWS.md")
    deb_v=$(sed -n '1s/^net-ifinfo (\([^)]*\)-[^-)]*).*/\1/p' "$src/debian/changelog")
    spec_v=$(sed -n 's/^Version: *//p' "$src/net-ifinfo.spec")
    spec_log_v=$(sed -n '/^%changelog/,${s/^\*.* - \([^-]*\)-[^-]*$/\1/p}' "$src/net-ifinfo.spec" | sed -n 1p)
    man_v=$(sed -n 's/^\.TH .*"net_ifinfo \([^"]*\)".*/\1/p' "$src"/man/*.[0-9] | sort -u | tr '\n' ' ')
    echo "project(VERSION) $cmake_v, NEWS.md $news_v, debian/changelog $deb_v," \
        "net-ifinfo.spec $spec_v (changelog $spec_log_v), manual pages $man_v"
    for v in "$news_v" "$deb_v" "$spec_v" "$spec_log_v" "${man_v% }"; do
        [ "$v" = "$cmake_v" ] || die "the versions differ"
    done
    ;;
build_depends)
    list=$(bash "$src/scripts/install-deps" --list build check | sort)
    # Build-Depends, without debhelper-compat, architecture qualifiers,
    # versions and build profiles.
    control=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$src/debian/control" |
        sed -e 's/^Build-Depends://' -e '/^[A-Z]/d' | tr ',' '\n' |
        sed -e 's/[[(<].*//' -e 's/:any//' -e 's/ //g' -e '/^$/d' -e '/^debhelper-compat$/d' | sort)
    [ "$control" = "$list" ] || die "Build-Depends and scripts/debian-packages.txt differ:"$'\n'"$(
        diff <(echo "$control") <(echo "$list") || true)"
    echo "ok: Build-Depends names $(wc -l <<<"$list") packages, as scripts/debian-packages.txt does"
    ;;
dist)
    need git
    [ -e "$src/.git" ] || skip "$src is not the top of a git checkout: a release is made from one"
    rm -rf "$work/dist"
    mkdir -p "$work/dist/again"
    # The tree under test: a commit of its tracked files as they are now.
    commit=$(git -C "$src" stash create) || die "git stash create"
    commit=${commit:-HEAD}
    tarball=$(bash "$src/scripts/release" "$commit" "$work/dist")
    (cd "$work/dist" && sha256sum --quiet -c "$name.tar.gz.sha256") || die "bad SHA-256 sum"
    bash "$src/scripts/release" "$commit" "$work/dist/again" >/dev/null
    cmp "$tarball" "$work/dist/again/$name.tar.gz" || die "two tarballs of one commit differ"
    list=$(tar -tzf "$tarball")
    for f in CMakeLists.txt LICENSE NEWS.md debian/control debian/rules net-ifinfo.spec \
        scripts/release src/net_ifinfo.cpp tests/package_e2e.sh; do
        listed "$name/$f" "$list" || die "the tarball lacks $f"
    done
    for f in .ci/run .gitattributes .gitignore; do
        listed "$name/$f" "$list" && die "the tarball holds $f"
    done
    echo "ok: $tarball ($(wc -l <<<"$list") entries, commit $commit)"
    ;;
tarball)
    need ninja
    need dpkg-buildflags
    need_builder
    tarball=$(dist_tarball)
    root=$(builder_root tarball)
    home=$root
    unpack "$tarball" "$root"
    as_builder bash "$root/$name/tests/package_e2e.sh" tarball-builds "$root/$name" "$root" ||
        die "building the tarball (kept in $root)"
    rm -rf "$root"
    ;;
tarball-builds)
    # As the builder: SOURCE_DIR is the unpacked tarball in WORK_DIR.
    source_dir=$src
    [ -n "$(git -C "$source_dir" rev-parse --git-dir 2>/dev/null)" ] &&
        die "$source_dir is inside a git repository"
    chmod -R a-w "$source_dir"
    for build in fedora:None ubuntu: debian:None; do
        set=${build%:*} type=${build#*:}
        "flags_$set" "$source_dir"
        dir=$work/build-$set
        echo "== $set flags, build type '${type}'"
        CFLAGS=$CFLAGS CXXFLAGS=$CXXFLAGS LDFLAGS=$LDFLAGS cmake -S "$source_dir" -B "$dir" -G Ninja \
            ${type:+-DCMAKE_BUILD_TYPE=$type} -DCMAKE_INSTALL_PREFIX=/usr >"$dir.log" 2>&1 &&
            cmake --build "$dir" >>"$dir.log" 2>&1 || { cat "$dir.log"; die "building with $set flags"; }
        [ "$(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$dir/CMakeCache.txt")" = "$type" ] ||
            die "the build type became $(sed -n 's/^CMAKE_BUILD_TYPE:STRING=//p' "$dir/CMakeCache.txt")"
        check_lines "$dir"
        tests=()
        # Debian's flags get every test in package.deb's dpkg-buildpackage.
        [ "$set" != debian ] || tests=(-R '^(program_binary_check|header_c_check)$')
        ctest --test-dir "$dir" --output-on-failure "${tests[@]}" >>"$dir.log" 2>&1 ||
            { cat "$dir.log"; die "ctest with $set flags"; }
        grep -E 'tests passed|\*\*\*Skipped|Test +#[0-9]+: program_binary_check' "$dir.log"
        DESTDIR=$work/stage-$set cmake --install "$dir" >>"$dir.log" 2>&1 || die "installing"
        installed=$(cd "$work/stage-$set" && find . ! -type d | sort)
        stray=$(grep -vE '^\./usr/(bin/net_ifinfo_test|include/net_ifinfo\.h|lib/[^/]*/?libnet_ifinfo\.a|lib/([^/]*/)?(pkgconfig/net_ifinfo\.pc|cmake/net_ifinfo/[^/]*\.cmake)|share/man/man[13]/net_ifinfo_[a-z]*\.[13]\.gz)$' \
            <<<"$installed" || true)
        [ -z "$stray" ] || die "installed besides the packaged files:"$'\n'"$stray"
        echo "ok: DESTDIR install of $(wc -l <<<"$installed") files, nothing else"
    done
    ;;
deb)
    for tool in dpkg-buildpackage dh lintian blhc; do need "$tool"; done
    need_builder
    tarball=$(dist_tarball)
    root=$(builder_root deb)
    home=$root
    arch=$(dpkg --print-architecture)
    # Build 1 runs the tests; build 2, at another path and under another
    # umask, runs none (nocheck), which must not change a byte.
    dirs=("$root/one" "$root/second/build/in/a/longer/path")
    for n in 0 1; do
        dir=${dirs[$n]}
        as_builder mkdir -p "$dir"
        cp "$tarball" "$dir/net-ifinfo_$version.orig.tar.gz"
        as_builder tar -xzf "$dir/net-ifinfo_$version.orig.tar.gz" -C "$dir"
        log=$dir/net-ifinfo_${version}-1_$arch.build
        if [ "$n" = 0 ]; then
            as_builder sh -c "cd '$dir/$name' && dpkg-buildpackage -us -uc" >"$log" 2>&1 ||
                { tail -n 150 "$log"; die "dpkg-buildpackage (kept in $root)"; }
        else
            UMASK=002 as_builder DEB_BUILD_OPTIONS=nocheck DEB_BUILD_PROFILES=nocheck \
                sh -c "cd '$dir/$name' && dpkg-buildpackage -us -uc" >"$log" 2>&1 ||
                { tail -n 150 "$log"; die "dpkg-buildpackage with nocheck (kept in $root)"; }
        fi
    done
    one=${dirs[0]} two=${dirs[1]}
    grep -E '[0-9]+% tests passed' "$one"/*.build || die "build 1 ran no tests"
    if grep -E 'Test project|ctest' "$two"/*.build; then die "the nocheck build ran tests"; fi

    # The split and what each package holds.
    debs=$(cd "$one" && find . -maxdepth 1 -name '*.*deb' | sort | tr '\n' ' ')
    echo "packages: $debs"
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    lib=/usr/lib/$multiarch
    contents() { dpkg-deb -c "$one/$1_$version-1_$arch.deb" | awk '{ print $6 }' | sed 's,^\.,,'; }
    expect() {
        local pkg=$1 files f
        shift
        files=$(contents "$pkg")
        for f; do listed "$f" "$files" || die "$pkg lacks $f"; done
    }
    expect net-ifinfo /usr/bin/net_ifinfo_test /usr/share/man/man1/net_ifinfo_test.1.gz \
        /usr/share/doc/net-ifinfo/copyright
    expect libnet-ifinfo1 "$lib/libnet_ifinfo.so.1" "$lib/libnet_ifinfo.so.$version"
    expect libnet-ifinfo-dev /usr/include/net_ifinfo.h "$lib/libnet_ifinfo.so" "$lib/libnet_ifinfo.a" \
        "$lib/pkgconfig/net_ifinfo.pc" "$lib/cmake/net_ifinfo/net_ifinfoConfig.cmake" \
        /usr/share/man/man3/net_ifinfo_new.3.gz /usr/share/man/man3/net_ifinfo_free.3.gz
    for want in net-ifinfo:foreign libnet-ifinfo1:same libnet-ifinfo-dev:same; do
        got=$(dpkg-deb -f "$one/${want%:*}_$version-1_$arch.deb" Multi-Arch)
        [ "$got" = "${want#*:}" ] || die "${want%:*}: Multi-Arch '$got', want ${want#*:}"
    done
    depends=$(dpkg-deb -f "$one/net-ifinfo_$version-1_$arch.deb" Depends)
    [[ $depends == "libc6 (>= "* && $depends != *libnet* && $depends != *libstdc* ]] ||
        die "net-ifinfo depends on: $depends"
    dpkg-deb -x "$one/net-ifinfo_$version-1_$arch.deb" "$root/extracted"
    bash "$src/tests/binary_check.sh" "$root/extracted/usr/bin/net_ifinfo_test"

    # The same bytes from both builds.
    for deb in "$one"/*.deb "$one"/*.ddeb; do
        [ -e "$deb" ] || continue
        cmp -s "$deb" "$two/$(basename "$deb")" || {
            diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$two/$(basename "$deb")") || true
            die "$(basename "$deb") differs between the two builds"
        }
        echo "ok: $(basename "$deb") is byte-identical ($(sha256sum <"$deb" | cut -c1-16))"
    done

    out=$(as_builder lintian --pedantic --display-info --tag-display-limit 0 \
        "$one/net-ifinfo_${version}-1_$arch.changes" 2>&1) || true
    [ -z "$out" ] || printf '%s\n' "$out"
    ! grep -q '^[EW]: ' <<<"$out" || die "lintian reports errors or warnings"
    echo "ok: lintian --pedantic reports no error and no warning"
    blhc --debian --all "$one/net-ifinfo_${version}-1_$arch.build" ||
        die "blhc finds a compile or link line without the build flags"
    echo "ok: blhc finds every build flag on every line"

    rm -rf "$work/debs"
    mkdir -p "$work/debs"
    cp "$one"/*.changes "$one"/*.dsc "$one"/*.deb "$one"/*.buildinfo "$one"/*.debian.tar.* \
        "$one"/*.orig.tar.gz "$work/debs/"
    cp "$one"/*.ddeb "$work/debs/" 2>/dev/null || true
    rm -rf "$root"
    ;;
autopkgtest)
    need autopkgtest
    [ "$(id -u)" -eq 0 ] || skip "no rights to install the packages: autopkgtest -- null needs root"
    changes=$(ls "$work"/debs/*.changes) || die "no .changes: package.deb makes them"
    # Installed on this machine: remove them again, unless they were there.
    installed_before=$(dpkg-query -W -f '${Package} ${Status}\n' net-ifinfo libnet-ifinfo1 \
        libnet-ifinfo-dev 2>/dev/null || true)
    [[ $installed_before != *" installed"* ]] ||
        skip "the packages are installed already: autopkgtest would replace them"
    trap 'dpkg --purge libnet-ifinfo-dev net-ifinfo libnet-ifinfo1 >/dev/null 2>&1 || true' EXIT
    autopkgtest "$changes" -- null >"$work/autopkgtest.log" 2>&1 ||
        { cat "$work/autopkgtest.log"; die "autopkgtest"; }
    grep -E '^(listing|build-consumer) ' "$work/autopkgtest.log"
    ;;
rpm)
    for tool in rpmbuild rpm rpmlint; do need "$tool"; done
    need_builder
    tarball=$(dist_tarball)
    root=$(builder_root rpm)
    home=$root
    cp "$tarball" "$root/"
    # The RPM database of a Debian machine holds none of the BuildRequires,
    # which come from dpkg here: --nodeps.
    as_builder rpmbuild -ta --nodeps --define "_topdir $root/rpmbuild" "$root/$name.tar.gz" \
        >"$root/rpmbuild.log" 2>&1 || { tail -n 150 "$root/rpmbuild.log"; die "rpmbuild (kept in $root)"; }
    grep -E '[0-9]+% tests passed' "$root/rpmbuild.log" || die "%check ran no tests"
    rpms=$(find "$root/rpmbuild/RPMS" -name '*.rpm' | sort)
    srpm=$(find "$root/rpmbuild/SRPMS" -name '*.src.rpm')
    names=$(for r in $rpms; do rpm -qp --qf '%{NAME}\n' "$r"; done | sort | tr '\n' ' ')
    [ "$names" = "net-ifinfo net-ifinfo-devel net-ifinfo-libs " ] || die "RPM packages: $names"
    libdir=$(rpm --eval '%{_libdir}')
    for want in "net-ifinfo /usr/bin/net_ifinfo_test" "net-ifinfo /usr/share/man/man1/net_ifinfo_test.1.gz" \
        "net-ifinfo-libs $libdir/libnet_ifinfo.so.1" "net-ifinfo-libs $libdir/libnet_ifinfo.so.$version" \
        "net-ifinfo-devel $libdir/libnet_ifinfo.so" "net-ifinfo-devel /usr/include/net_ifinfo.h" \
        "net-ifinfo-devel $libdir/pkgconfig/net_ifinfo.pc" \
        "net-ifinfo-devel $libdir/cmake/net_ifinfo/net_ifinfoConfig.cmake"; do
        read -r pkg f <<<"$want"
        files=$(rpm -qlp "$root"/rpmbuild/RPMS/*/"$pkg-$version"-*.rpm)
        listed "$f" "$files" || die "$pkg lacks $f"
    done
    for r in $rpms; do
        files=$(rpm -qlp "$r")
        for dir in /usr /usr/bin /usr/include /usr/lib "$libdir" "$libdir/pkgconfig" "$libdir/cmake" \
            /usr/share /usr/share/man /usr/share/man/man1 /usr/share/man/man3 /usr/share/doc \
            /usr/share/licenses; do
            listed "$dir" "$files" && die "$(basename "$r") owns the system folder $dir"
        done
    done
    requires=$(rpm -qp --requires "$root"/rpmbuild/RPMS/*/net-ifinfo-devel-*.rpm)
    grep -q "^net-ifinfo-libs.* = $version-1" <<<"$requires" ||
        die "net-ifinfo-devel requires: $requires"
    # shellcheck disable=SC2086
    out=$(rpmlint -c "$src/tests/rpmlint.toml" $rpms "$srpm" 2>&1) || true
    printf '%s\n' "$out"
    ! grep -q ': E: ' <<<"$out" || die "rpmlint reports errors"
    echo "ok: $names"
    rm -rf "$root"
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
        echo "If the change is deliberate (see docs/packaging.md), regenerate the baseline:"
        echo "  abidw --headers-dir src --drop-private-types --no-corpus-path --no-comp-dir-path --short-locs \\"
        echo "      --out-file tests/abi/libnet_ifinfo.so.1.abi $lib"
        die "ABI change"
    fi
    echo "ok: the ABI equals the baseline"
    ;;
*) die "unknown case $case_name" ;;
esac
