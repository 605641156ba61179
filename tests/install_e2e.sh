#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# The project as others pick it up: installed into a prefix, found by
# pkg-config or find_package, included with add_subdirectory, loaded with
# dlopen. Each case builds or runs a small outside program and checks that it
# prints what the installed net_ifinfo_test prints.
#
# usage: install_e2e.sh CASE SOURCE_DIR BUILD_DIR WORK_DIR
# Environment: the build under test's CC, CXX, BUILD_CFLAGS, BUILD_CXXFLAGS,
# BUILD_LDFLAGS, BUILD_LIBS, BUILD_SHARED_LDFLAGS and TOOLCHAIN (its CMake toolchain
# file, if any), which the consumers are built with as well; GENERATOR and
# MAKE_PROGRAM, which build them; INSTALL_BINDIR, INSTALL_LIBDIR,
# INSTALL_INCLUDEDIR and INSTALL_MANDIR, its install folders (relative to the
# prefix); SANITIZED (set in a sanitized build); NET_IFINFO_EMULATOR (runs
# the target's programs); EXPECT_* (for binary_check.sh); PYTHON_DLOPEN=1
# where the host's python3 can load the target's shared library.
set -euo pipefail

case_name=$1 src=$2 build=$3 work=$4
stage=$work/stage
bindir=${INSTALL_BINDIR:-bin} libdir=${INSTALL_LIBDIR:-lib}
includedir=${INSTALL_INCLUDEDIR:-include} mandir=${INSTALL_MANDIR:-share/man}
read -ra run <<<"${NET_IFINFO_EMULATOR:-}"

die() { echo "FAIL: $*" >&2; exit 1; }

# same_listing COMMAND [ARG...]: the outside program's output must equal the
# installed program's.
same_listing() {
    local want got
    want=$("${run[@]}" "$stage/$bindir/net_ifinfo_test") || die "installed net_ifinfo_test failed"
    got=$("${run[@]}" "$@") || die "$* failed"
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
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
    same_listing "$dir/consumer"
}

# pkgconfig_consumer OUTPUT: the C program built through pkg-config (with
# PKG_CONFIG_PATH set) by the C compiler alone: no C++ compiler or runtime.
pkgconfig_consumer() {
    # shellcheck disable=SC2046,SC2086
    "$CC" -std=c99 -pedantic -Wall -Wextra -Werror ${BUILD_CFLAGS:-} \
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

needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' '; }

case $case_name in
stage)
    rm -rf "$work"
    mkdir -p "$work"
    cmake --install "$build" --prefix "$stage" >"$work/install.log"
    ;;
c_pkgconfig)
    PKG_CONFIG_PATH=$(dirname "$(find "$stage" -name net_ifinfo.pc)")
    export PKG_CONFIG_PATH
    [ "$(pkg-config --variable=prefix net_ifinfo)" = "$stage" ] ||
        die "net_ifinfo.pc names prefix $(pkg-config --variable=prefix net_ifinfo)"
    pkgconfig_consumer "$work/c_pkgconfig"
    ;;
c_cmake) cmake_consumer C "$work/c_cmake" -Dnet_ifinfo_DIR="$(package_dir "$stage")" ;;
cxx_cmake) cmake_consumer CXX "$work/cxx_cmake" -Dnet_ifinfo_DIR="$(package_dir "$stage")" ;;
c_subdirectory) cmake_consumer C "$work/c_subdirectory" -DNET_IFINFO_SOURCE_DIR="$src" ;;
header_strict)
    # The header alone, as strict C and as C++.
    echo '#include <net_ifinfo.h>' >"$work/header.c"
    # shellcheck disable=SC2086
    for std in c11 c99; do
        "$CC" -std=$std -pedantic -Wall -Wextra -Werror ${BUILD_CFLAGS:-} -fsyntax-only \
            -I"$stage/$includedir" "$work/header.c"
    done
    # shellcheck disable=SC2086
    "$CXX" -std=c++11 -pedantic -Wall -Wextra -Werror ${BUILD_CXXFLAGS:-} -fsyntax-only -x c++ \
        -I"$stage/$includedir" "$work/header.c"
    echo "ok: the header compiles as C11, C99 and C++11"
    ;;
man_pages)
    # The installed, compressed pages as man shows them: groff reports
    # problems on stderr but still exits 0.
    need_man=$(command -v man || true)
    [ -n "$need_man" ] || { echo "SKIP: man is not installed" >&2; exit 77; }
    cd "$stage/$mandir"
    for page in man1/net_ifinfo_test.1.gz man3/net_ifinfo_new.3.gz man3/net_ifinfo_free.3.gz; do
        out=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$out" ] || die "$page: $out"
        [ -n "$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)" ] || die "$page renders empty"
    done
    echo "ok: the man pages render without warnings"
    ;;
shared)
    # BUILD_SHARED_LIBS=ON: a versioned SONAME, two exported functions, libc
    # alone as a dependency, and a C consumer through the CMake package.
    prefix=$work/shared-stage
    nested_install "$work/shared-build" "$prefix" -DBUILD_SHARED_LIBS=ON
    lib=$prefix/$libdir/libnet_ifinfo.so.1
    [ -f "$(readlink -f "$lib")" ] || die "no $lib"
    soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [ "$soname" = libnet_ifinfo.so.1 ] || die "SONAME is '$soname'"
    # Exactly the two functions, both with their symbol version.
    exported=$(readelf --dyn-syms -W "$lib" | awk '$4 == "FUNC" && $7 != "UND" { print $8 }' |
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
    ;;
absolute_dirs)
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
    ;;
*) die "unknown case $case_name" ;;
esac
