#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# The project as others pick it up: installed into a prefix, found by
# pkg-config or find_package, included with add_subdirectory, loaded with
# dlopen. Each case builds or runs a small outside program and checks that it
# prints what the installed net_ifinfo_test prints.
#
# A function case_NAME is the test install.NAME; a comment "# needs: ..."
# after its name says what the build must be for it: "staged", an install
# that the tests can stage under a prefix of their own (relative install
# folders); "absolute", absolute ones; "dynamic", shared libraries and the
# C++ runtime (no static build). case_stage stages the build for the
# others.
#
# usage: install_e2e.sh CASE SOURCE_DIR BUILD_DIR WORK_DIR
#        install_e2e.sh --list   (every case and what it needs, a line each)
# Environment: the build under test's CC, CXX, BUILD_CFLAGS, BUILD_CXXFLAGS,
# BUILD_LDFLAGS, BUILD_LIBS, BUILD_SHARED_LDFLAGS and TOOLCHAIN (its CMake toolchain
# file, if any), which the consumers are built with as well; GENERATOR and
# MAKE_PROGRAM, which build them; INSTALL_BINDIR, INSTALL_LIBDIR,
# INSTALL_INCLUDEDIR and INSTALL_MANDIR, its install folders (relative to the
# prefix); SANITIZED (set in a sanitized build); NET_IFINFO_EMULATOR (runs
# the target's programs); EXPECT_* (for binary_check.sh); PYTHON_DLOPEN=1
# where the host's python3 can load the target's shared library.
set -euo pipefail

case_name=$1 src=${2:-} build=${3:-} work=${4:-}
stage=$work/stage
bindir=${INSTALL_BINDIR:-bin} libdir=${INSTALL_LIBDIR:-lib}
includedir=${INSTALL_INCLUDEDIR:-include} mandir=${INSTALL_MANDIR:-share/man}
read -ra run <<<"${NET_IFINFO_EMULATOR:-}"
werror=()
[ "${WARNINGS_AS_ERRORS:-0}" != 1 ] || werror=(-Werror)

die() { echo "FAIL: $*" >&2; exit 1; }

# Two empty listings prove nothing, and a build root without a network
# lists nothing: there the programs run in a throwaway network namespace
# that holds addresses (with_addresses.sh), or the case skips, saying why.
in_ns=()
need_addresses() {
    local listing
    listing=$("${run[@]}" "$stage/$bindir/net_ifinfo_test") || die "installed net_ifinfo_test failed"
    [ -z "$listing" ] || return 0
    in_ns=(bash "$src/tests/with_addresses.sh")
    # It skips (77), saying why, where no namespace can be made.
    "${in_ns[@]}" true || exit
}

# installed_listing: what the installed program prints where the consumers run.
installed_listing() {
    local want
    want=$("${in_ns[@]}" "${run[@]}" "$stage/$bindir/net_ifinfo_test") ||
        die "installed net_ifinfo_test failed"
    [ -n "$want" ] || die "the installed program lists nothing: nothing to compare with"
    printf '%s\n' "$want"
}

# same_listing COMMAND [ARG...]: the outside program's output must equal the
# installed program's.
same_listing() {
    local want got
    need_addresses
    want=$(installed_listing) || exit 1
    got=$("${in_ns[@]}" "${run[@]}" "$@") || die "$* failed"
    [ "$got" = "$want" ] || die "$* printed:"$'\n'"$got"$'\n'"want:"$'\n'"$want"
    echo "ok: $* prints the listing (${want//$'\n'/, })"
}

# build_project SOURCE DIR [cmake args...]: configures and builds with the
# build's generator, compilers and flags.
build_project() {
    local source=$1 dir=$2
    shift 2
    rm -rf "$dir"
    mkdir -p "$(dirname "$dir")"
    cmake -S "$source" -B "$dir" ${GENERATOR:+-G "$GENERATOR"} \
        ${MAKE_PROGRAM:+-DCMAKE_MAKE_PROGRAM="$MAKE_PROGRAM"} \
        ${TOOLCHAIN:+-DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN"} \
        -DCMAKE_C_COMPILER="$CC" -DCMAKE_CXX_COMPILER="$CXX" \
        -DCMAKE_C_FLAGS="${BUILD_CFLAGS:-}" -DCMAKE_CXX_FLAGS="${BUILD_CXXFLAGS:-}" \
        -DCMAKE_EXE_LINKER_FLAGS="${BUILD_LDFLAGS:-}" \
        -DCMAKE_SHARED_LINKER_FLAGS="${BUILD_SHARED_LDFLAGS:-}" \
        "$@" >"$dir.log" 2>&1 || { cat "$dir.log"; die "configuring $dir"; }
    cmake --build "$dir" >>"$dir.log" 2>&1 || { cat "$dir.log"; die "building $dir"; }
}

# cmake_consumer LANGUAGE DIR [cmake args...]
cmake_consumer() {
    local lang=$1 dir=$2
    shift 2
    build_project "$src/tests/consumer" "$dir" -DCONSUMER_LANGUAGE="$lang" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR="${WARNINGS_AS_ERRORS:-0}" "$@"
    same_listing "$dir/consumer"
}

# pkgconfig_consumer OUTPUT: the C program built through pkg-config (with
# PKG_CONFIG_PATH set) by the C compiler alone: no C++ compiler or runtime.
pkgconfig_consumer() {
    # shellcheck disable=SC2046,SC2086
    "$CC" -std=c99 -pedantic -Wall -Wextra "${werror[@]}" ${BUILD_CFLAGS:-} \
        "$src/tests/consumer/listing.c" ${BUILD_LDFLAGS:-} \
        $(pkg-config --cflags --libs net_ifinfo) ${BUILD_LIBS:-} -o "$1"
    LD_LIBRARY_PATH=$(pkg-config --variable=libdir net_ifinfo) same_listing "$1"
}

# nested_install BUILD_DIR PREFIX [cmake args...]: the project built as the
# builder would build it with the build's flags, and installed into the
# build's folders under PREFIX.
nested_install() {
    local dir=$1 prefix=$2
    shift 2
    rm -rf "$prefix"
    build_project "$src" "$dir" -DBUILD_TESTING=OFF -DCMAKE_INSTALL_BINDIR="$bindir" \
        -DCMAKE_INSTALL_LIBDIR="$libdir" -DCMAKE_INSTALL_INCLUDEDIR="$includedir" \
        -DCMAKE_INSTALL_MANDIR="$mandir" "$@"
    cmake --install "$dir" --prefix "$prefix" >>"$dir.log" 2>&1 ||
        { cat "$dir.log"; die "installing $dir"; }
    local outside
    outside=$(grep -v "^$prefix/" "$dir/install_manifest.txt" || true)
    [ -z "$outside" ] || die "installed outside $prefix:"$'\n'"$outside"
}

# The CMake package folder in an install prefix: named explicitly, so that a
# copy installed on the system is never found instead.
package_dir() { dirname "$(find "$1" -name net_ifinfoConfig.cmake)"; }

# example FILE NAME: the fenced block after "<!-- example: NAME -->" in the
# Markdown FILE, with the block's indent taken off.
example() {
    awk -v marker="<!-- example: $2 -->" '
        index($0, marker) { found = 1; next }
        found == 1 && /^ *```/ { found = 2; match($0, /^ */); indent = RLENGTH; next }
        found == 2 && /^ *```/ { exit }
        found == 2 { print substr($0, indent + 1) }
    ' "$1"
}

# man_examples PAGE DIR: each .EX block of the page's EXAMPLES section, as
# man shows it, into DIR/1, DIR/2, ...
man_examples() {
    mkdir -p "$2"
    awk -v dir="$2" '
        /^\.SH / { in_examples = ($2 == "EXAMPLES"); next }
        in_examples && /^\.EX/ { n++; file = dir "/" n; next }
        in_examples && /^\.EE/ { file = ""; next }
        file != "" {
            gsub(/\\-/, "-"); gsub(/\\\(aq/, "\047"); gsub(/\\\(dq/, "\""); gsub(/\\e/, "\\")
            print > file
        }
    ' "$1"
}

# in_home DIR SETUP SCRIPT: runs the shell lines SETUP and then SCRIPT in
# DIR as the README's reader would after its install into $HOME/.local,
# which the staged install stands for: a HOME of their own with no ~/.local/bin on PATH,
# `cc`, `c++` and `cmake` for this build's target and flags, its programs
# through the emulator. What SETUP prints goes to DIR.log; SCRIPT's stdout
# is the result.
in_home() {
    local dir=$1 setup=$2 script=$3 home=$work/home prelude
    rm -rf "$home"
    mkdir -p "$home"
    ln -s "$stage" "$home/.local"
    # A lib64 (or multiarch) build installs its libraries there.
    setup=${setup//\/.local\/lib\//\/.local\/$libdir\/}
    # An example that compiles only with warnings (a missing #include) is a
    # broken example: the warnings are on, and errors where this build's
    # are.
    local warn_c="-Wall -Wextra -Werror=implicit-function-declaration ${werror[*]}"
    local warn_cxx="-Wall -Wextra ${werror[*]}"
    # shellcheck disable=SC2016
    prelude='cc() { "$CC" ${BUILD_CFLAGS:-} $WARN_C "$@" ${BUILD_LDFLAGS:-} ${BUILD_LIBS:-}; }
c++() { "$CXX" ${BUILD_CXXFLAGS:-} $WARN_CXX "$@" ${BUILD_LDFLAGS:-} ${BUILD_LIBS:-}; }
net_ifinfo_test() { ${NET_IFINFO_EMULATOR:-} "$HOME/.local/'"$bindir"'/net_ifinfo_test" "$@"; }'
    if [ ${#run[@]} -gt 0 ]; then
        script=$(sed -E "s#^(\./app|build/app)\$#${run[*]} &#" <<<"$script")
    fi
    (
        cd "$dir" || exit 1
        # A shared build's library, as the README says.
        export LD_LIBRARY_PATH=$home/.local/$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
        export HOME=$home WARN_C=$warn_c WARN_CXX=$warn_cxx CMAKE_GENERATOR=${GENERATOR:-}
        # CMake gets this build's target and flags from a toolchain file:
        # the build's own, if any, then the flags as the build has them,
        # once (LDFLAGS would add them to the toolchain's again).
        {
            [ -z "${TOOLCHAIN:-}" ] || echo "include([==[$TOOLCHAIN]==])"
            echo "set(CMAKE_C_FLAGS_INIT [==[${BUILD_CFLAGS:-}]==])"
            echo "set(CMAKE_CXX_FLAGS_INIT [==[${BUILD_CXXFLAGS:-}]==])"
            echo "set(CMAKE_EXE_LINKER_FLAGS_INIT [==[${BUILD_LDFLAGS:-}]==])"
        } >"$dir.toolchain.cmake"
        export CMAKE_TOOLCHAIN_FILE=$dir.toolchain.cmake CFLAGS=$warn_c CXXFLAGS=$warn_cxx
        bash -euo pipefail -c "$prelude"$'\n'"$setup" >"$dir.log" 2>&1 ||
            { cat "$dir.log" >&2; exit 1; }
        "${in_ns[@]}" bash -euo pipefail -c "$prelude"$'\n'"$script"
    )
}

# doc_program WHERE FILE SOURCE BUILD: the program SOURCE (app.c, app.cpp),
# built by the README's shell block BUILD, whose last line runs it, prints
# the installed program's listing.
doc_program() {
    local dir=$work/$1 want got
    rm -rf "$dir"
    mkdir -p "$dir"
    printf '%s\n' "$3" >"$dir/$2"
    example "$src/README.md" CMakeLists.txt >"$dir/CMakeLists.txt"
    need_addresses
    want=$(installed_listing) || exit 1
    got=$(in_home "$dir" "$(sed '$d' <<<"$4")" "$(sed -n '$p' <<<"$4")") ||
        die "$1: the build or the run failed"
    [ "$got" = "$want" ] || die "$1 printed:"$'\n'"$got"$'\n'"want:"$'\n'"$want"
    echo "ok: $1"
}

# doc_filter WHERE SCRIPT: a shell example that reads the listing prints one
# line per address, ending in that address.
doc_filter() {
    local dir=$work/$1 listing got i
    rm -rf "$dir"
    mkdir -p "$dir"
    need_addresses
    listing=$(installed_listing) || exit 1
    got=$(in_home "$dir" "" "$2") || die "$1 failed"
    mapfile -t want <<<"$listing"
    mapfile -t got <<<"$got"
    [ "${#got[@]}" -eq "${#want[@]}" ] || die "$1 printed ${#got[@]} lines for ${#want[@]}"
    for ((i = 0; i < ${#want[@]}; i++)); do
        [[ ${got[i]} == *"${want[i]##*:}" ]] || die "$1 line $((i + 1)): ${got[i]}, for ${want[i]}"
    done
    echo "ok: $1"
}

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' '; }

case_stage() { # needs: staged
    rm -rf "$work"
    mkdir -p "$work"
    cmake --install "$build" --prefix "$stage" >"$work/install.log"
}
case_c_pkgconfig() { # needs: staged
    PKG_CONFIG_PATH=$(dirname "$(find "$stage" -name net_ifinfo.pc)")
    export PKG_CONFIG_PATH
    [ "$(pkg-config --variable=prefix net_ifinfo)" = "$stage" ] ||
        die "net_ifinfo.pc names prefix $(pkg-config --variable=prefix net_ifinfo)"
    pkgconfig_consumer "$work/c_pkgconfig"
}
case_c_cmake() { # needs: staged
    cmake_consumer C "$work/c_cmake" -Dnet_ifinfo_DIR="$(package_dir "$stage")"
}
case_cxx_cmake() { # needs: staged dynamic
    cmake_consumer CXX "$work/cxx_cmake" -Dnet_ifinfo_DIR="$(package_dir "$stage")"
}
case_c_subdirectory() { # needs: staged
    cmake_consumer C "$work/c_subdirectory" -DNET_IFINFO_SOURCE_DIR="$src"
}
case_header_strict() { # needs: staged
    # The header alone, as strict C and as C++.
    echo '#include <net_ifinfo.h>' >"$work/header.c"
    # shellcheck disable=SC2086
    for std in c11 c99; do
        "$CC" -std=$std -pedantic -Wall -Wextra "${werror[@]}" ${BUILD_CFLAGS:-} -fsyntax-only \
            -I"$stage/$includedir" "$work/header.c"
    done
    # shellcheck disable=SC2086
    "$CXX" -std=c++11 -pedantic -Wall -Wextra "${werror[@]}" ${BUILD_CXXFLAGS:-} -fsyntax-only -x c++ \
        -I"$stage/$includedir" "$work/header.c"
    echo "ok: the header compiles as C11, C99 and C++11"
}
case_man_pages() { # needs: staged
    # The installed pages, compressed or not (NET_IFINFO_GZIP_MAN_PAGES), as
    # man shows them: groff reports problems on stderr but still exits 0.
    # The version and date of their .TH line are the build's.
    need_man=$(command -v man || true)
    [ -n "$need_man" ] || { echo "SKIP: man is not installed" >&2; exit 77; }
    cd "$stage/$mandir"
    for page in man1/net_ifinfo_test.1 man3/net_ifinfo_new.3 man3/net_ifinfo_free.3; do
        [ -f "$page" ] || page=$page.gz
        [ -f "$page" ] || die "$page is not installed"
        [[ $page == *free* ]] || [[ $(zcat -f "$page") == *$'\n.TH '*' 20'[0-9][0-9]-*' "net_ifinfo '[0-9]*'" '* ]] ||
            die "$page: the .TH line lacks the version or the date"
        out=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$out" ] || die "$page: $out"
        [ -n "$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)" ] || die "$page renders empty"
    done
    echo "ok: the man pages render without warnings"
}
case_shared() { # needs: staged dynamic
    # BUILD_SHARED_LIBS=ON: a versioned SONAME, two exported functions, libc
    # alone as a dependency, and a C consumer through the CMake package.
    prefix=$work/shared-stage
    nested_install "$work/shared-build" "$prefix" -DBUILD_SHARED_LIBS=ON
    lib=$prefix/$libdir/libnet_ifinfo.so.1
    [ -f "$(readlink -f "$lib")" ] || die "no $lib"
    soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [ "$soname" = libnet_ifinfo.so.1 ] || die "SONAME is '$soname'"
    # Exactly the two functions, both with their symbol version.
    # The name is the last field: ppc64el puts "[<localentry>: 8]" in the
    # visibility column, so counting fields from the left does not hold.
    exported=$(readelf --dyn-syms -W "$lib" | awk '/ FUNC / && !/ UND / { print $NF }' |
        sort | tr '\n' ' ')
    [ "$exported" = "net_ifinfo_free@@NET_IFINFO_1.0 net_ifinfo_new@@NET_IFINFO_1.0 " ] ||
        die "exports: $exported"
    if [ -z "${SANITIZED:-}" ]; then
        EXPECT_HARDENED=0 EXPECT_FORTIFIED=0 bash "$src/tests/binary_check.sh" "$lib" ||
            die "$lib needs more than libc"
        # Built with the builder's flags alone: the project's own defaults
        # (a Release build, hardened, where no flags are given) reach the
        # installed program.
        bash "$src/tests/binary_check.sh" "$prefix/$bindir/net_ifinfo_test" ||
            die "the installed program lacks what the build promises"
    fi
    stage=$prefix cmake_consumer C "$work/c_shared" -Dnet_ifinfo_DIR="$(package_dir "$prefix")"
    [[ " $(needed "$work/c_shared/consumer")" == *" libnet_ifinfo.so.1 "* ]] ||
        die "the consumer does not load libnet_ifinfo.so.1"
    if [ "${PYTHON_DLOPEN:-0}" = 1 ]; then
        # Loaded at run time, as an interpreter loads it.
        command -v python3 >/dev/null || { echo "SKIP: python3 is not installed" >&2; exit 77; }
        stage=$prefix same_listing python3 "$src/tests/consumer/listing.py" "$lib"
    fi
    echo "ok: shared library with SONAME $soname, exporting $exported"
}
case_docs_examples() { # needs: staged
    # The README's and the manual pages' examples, taken from the files, as
    # a reader who installed into their home folder runs them.
    readme=$src/README.md
    c_program=$(example "$readme" app.c)
    doc_program readme-pkgconfig app.c "$c_program" "$(example "$readme" build-pkgconfig.sh)"
    doc_program readme-cmake app.c "$c_program" "$(example "$readme" build-cmake.sh)"
    man_examples "$src/man/net_ifinfo_new.3" "$work/man3"
    doc_program man3-example app.c "$(cat "$work/man3/1")" "$(example "$readme" build-pkgconfig.sh)"
    doc_filter readme-split "$(example "$readme" split.sh)"
    doc_filter readme-addresses "$(example "$readme" addresses.sh)"
    man_examples "$src/man/net_ifinfo_test.1" "$work/man1"
    for f in "$work"/man1/*; do
        # A transcript ("$ net_ifinfo_test" and what it printed) is no script.
        [[ $(head -n 1 "$f") == '$ '* ]] || doc_filter "man1-example-${f##*/}" "$(cat "$f")"
    done
}
case_docs_cxx_example() { # needs: staged dynamic
    doc_program readme-cxx app.cpp "$(example "$src/README.md" app.cpp)" \
        "$(example "$src/README.md" build-pkgconfig.sh | sed 's/^cc app\.c /c++ app.cpp /')"
}
case_absolute_dirs() { # needs: absolute
    # Install directories given as absolute paths: the pkg-config file and the
    # CMake package must name them as they are.
    prefix=$work/abs-stage bindir=bin
    # Every folder is named here: the build's own may be absolute ones
    # outside the work folder (net-ifinfo.spec's).
    nested_install "$work/abs-build" "$prefix" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_BINDIR="$prefix/bin" \
        -DCMAKE_INSTALL_LIBDIR="$prefix/arch/lib64" \
        -DCMAKE_INSTALL_INCLUDEDIR="$prefix/headers" -DCMAKE_INSTALL_MANDIR="$prefix/man"
    export PKG_CONFIG_PATH=$prefix/arch/lib64/pkgconfig
    [ "$(pkg-config --variable=libdir net_ifinfo)" = "$prefix/arch/lib64" ] ||
        die "libdir is $(pkg-config --variable=libdir net_ifinfo)"
    [ "$(pkg-config --variable=includedir net_ifinfo)" = "$prefix/headers" ] ||
        die "includedir is $(pkg-config --variable=includedir net_ifinfo)"
    stage=$prefix pkgconfig_consumer "$work/c_abs_pkgconfig"
    stage=$prefix cmake_consumer C "$work/c_abs_cmake" -Dnet_ifinfo_DIR="$prefix/arch/lib64/cmake/net_ifinfo"
}

if [ "$case_name" = --list ]; then
    declare -F | sed -n 's/^declare -f case_//p' | while read -r c; do
        line=$(grep -m 1 -E "^(function +)?case_$c( |\(|\{|$)" "$0")
        needs=""
        [[ $line != *"# needs: "* ]] || needs=${line##*# needs: }
        echo "$c $needs"
    done
    exit 0
fi
declare -F "case_$case_name" >/dev/null || die "unknown case $case_name"
"case_$case_name"
