# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
# Packages, split as distributions split a small C library:
#
#   component               Debian              RPM
#   net_ifinfo_Program      net-ifinfo          net-ifinfo
#   net_ifinfo_Runtime      libnet-ifinfo1      net-ifinfo-libs
#   net_ifinfo_Development  libnet-ifinfo-dev   net-ifinfo-devel
#
# `cmake --workflow --preset package` builds them all (prefix /usr, the
# shared library). Two builds of one commit give the same .deb bytes: time
# stamps come from SOURCE_DATE_EPOCH, or the last commit when it is unset,
# and folder modes do not follow the umask.
set(NET_IFINFO_MAINTAINER "The net_ifinfo developers <net-ifinfo@lists.example.org>"
    CACHE STRING "Maintainer of the packages, as Name <address>")

set(deb_name_Program net-ifinfo)
set(deb_name_Runtime libnet-ifinfo${PROJECT_VERSION_MAJOR})
set(deb_name_Development libnet-ifinfo-dev)
set(components Program Development)
set(NET_IFINFO_SHARED OFF)
if(net_ifinfo_type STREQUAL "SHARED_LIBRARY")
    set(NET_IFINFO_SHARED ON)
    list(APPEND components Runtime)
endif()

# Each Debian package carries its own copyright file and changelog.
set(debian_dir "${PROJECT_BINARY_DIR}/debian")
configure_file(cmake/debian/copyright.in "${debian_dir}/copyright" @ONLY)
configure_file(cmake/debian/changelog.in "${debian_dir}/changelog" @ONLY)
configure_file(cmake/debian/symbols.in "${debian_dir}/symbols" @ONLY)
configure_file(cmake/debian/shlibs.in "${debian_dir}/shlibs" @ONLY)
add_custom_command(OUTPUT "${debian_dir}/changelog.gz"
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh "${debian_dir}/changelog" "${debian_dir}/changelog.gz"
    DEPENDS "${debian_dir}/changelog" VERBATIM)
add_custom_target(net_ifinfo_changelog ALL DEPENDS "${debian_dir}/changelog.gz")
foreach(c IN LISTS components)
    install(FILES "${debian_dir}/copyright" "${debian_dir}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/${deb_name_${c}}"
        COMPONENT net_ifinfo_${c})
endforeach()

set(CPACK_PACKAGE_NAME net-ifinfo)
set(CPACK_PACKAGE_VENDOR "The net_ifinfo developers")
set(CPACK_PACKAGE_CONTACT "${NET_IFINFO_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(pkg_prefix /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX "${pkg_prefix}")
set(CPACK_INSTALL_PREFIX "${pkg_prefix}")
# Install through DESTDIR, so that the pkg-config file, which is written at
# install time, names the real prefix rather than CPack's staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
list(TRANSFORM components PREPEND net_ifinfo_ OUTPUT_VARIABLE CPACK_COMPONENTS_ALL)
set(CPACK_COMPONENTS_GROUPING IGNORE)

# Summaries and descriptions, shared by both package formats.
set(summary_Program "list the host's IPv4 interface addresses")
set(summary_Runtime "library listing the host's IPv4 interface addresses")
set(summary_Development "library listing the host's IPv4 interface addresses - development files")
set(about "The addresses come from getifaddrs(3), one for each IPv4 address of the\n"
    "host's network interfaces (their labels, secondaries and links that are\n"
    "down included), always in numeric form.")
string(CONCAT description_Program
    "net_ifinfo_test prints one line for each IPv4 address of the host: the\n"
    "interface name (the address's label), a colon and the address in\n"
    "dotted-decimal form. It exits with status 255, silently, when the list\n"
    "cannot be read or written in full.\n" ${about})
string(CONCAT description_Runtime
    "libnet_ifinfo collects the host's IPv4 interface addresses into a table\n"
    "of interface name and address text, for C and C++ programs. It needs the\n"
    "C library alone.\n" ${about})
string(CONCAT description_Development
    "libnet_ifinfo collects the host's IPv4 interface addresses into a table\n"
    "of interface name and address text, for C and C++ programs.\n"
    "This package holds the header, the link to the shared library, the\n"
    "pkg-config file, the CMake package and the manual pages.")

# The target's Debian architecture and RPM machine, from the compiler (a
# cross or -m32 build is not the machine that packages it).
separate_arguments(c_flags UNIX_COMMAND "${CMAKE_C_FLAGS}")
execute_process(COMMAND ${CMAKE_C_COMPILER} ${c_flags} -print-multiarch
    OUTPUT_VARIABLE multiarch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(multiarch)
    execute_process(COMMAND dpkg-architecture -t${multiarch} -qDEB_HOST_ARCH
        OUTPUT_VARIABLE deb_arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    execute_process(COMMAND dpkg-architecture -t${multiarch} -qDEB_HOST_GNU_CPU
        OUTPUT_VARIABLE rpm_arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

# Debian.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE net-ifinfo)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
if(deb_arch)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${deb_arch}")
endif()
foreach(c IN LISTS components)
    string(TOUPPER "net_ifinfo_${c}" C)
    set(CPACK_DEBIAN_${C}_PACKAGE_NAME "${deb_name_${c}}")
    set(CPACK_DEBIAN_${C}_DESCRIPTION "${summary_${c}}\n${description_${c}}")
endforeach()
set(CPACK_DEBIAN_NET_IFINFO_PROGRAM_PACKAGE_SECTION net)
set(CPACK_DEBIAN_NET_IFINFO_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_NET_IFINFO_DEVELOPMENT_PACKAGE_SECTION libdevel)
if(NET_IFINFO_SHARED)
    set(CPACK_DEBIAN_NET_IFINFO_DEVELOPMENT_PACKAGE_DEPENDS
        "${deb_name_Runtime} (= ${PROJECT_VERSION})")
    set(CPACK_RPM_NET_IFINFO_DEVELOPMENT_PACKAGE_REQUIRES "net-ifinfo-libs = ${PROJECT_VERSION}-1")
endif()
# The library's shlibs and symbols files and the ldconfig trigger are ours:
# CPack's own would add maintainer scripts that call ldconfig, which the
# trigger replaces. Its Depends comes from packaging.config.cmake.
set(CPACK_DEBIAN_NET_IFINFO_RUNTIME_PACKAGE_CONTROL_EXTRA
    "${debian_dir}/shlibs;${debian_dir}/symbols;${PROJECT_SOURCE_DIR}/cmake/debian/triggers")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_NET_IFINFO_RUNTIME_PACKAGE_SHLIBDEPS OFF)
if(CMAKE_CROSSCOMPILING)
    # dpkg-shlibdeps needs the target's libc registered with dpkg, which a
    # cross build's machine does not have.
    set(CPACK_DEBIAN_NET_IFINFO_PROGRAM_PACKAGE_SHLIBDEPS OFF)
else()
    set(CPACK_DEBIAN_NET_IFINFO_PROGRAM_PACKAGE_SHLIBDEPS ON)
endif()

# RPM, named and split as Fedora does.
set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_NET_IFINFO_PROGRAM_PACKAGE_GROUP "Applications/System")
set(CPACK_RPM_NET_IFINFO_RUNTIME_PACKAGE_GROUP "System Environment/Libraries")
set(CPACK_RPM_NET_IFINFO_DEVELOPMENT_PACKAGE_GROUP "Development/Libraries")
# The packager's name as the Packager tag; no build-id links, which would
# own folders under /usr/lib/.build-id that belong to the system; the static
# library keeps its debug information, which rpmbuild would strip.
set(CPACK_RPM_SPEC_MORE_DEFINE
    "%define packager ${NET_IFINFO_MAINTAINER}\n%define _build_id_links none\n%undefine __brp_strip_static_archive")
if(rpm_arch)
    set(CPACK_RPM_PACKAGE_ARCHITECTURE "${rpm_arch}")
endif()
set(CPACK_RPM_NET_IFINFO_PROGRAM_PACKAGE_NAME net-ifinfo)
set(CPACK_RPM_NET_IFINFO_RUNTIME_PACKAGE_NAME net-ifinfo-libs)
set(CPACK_RPM_NET_IFINFO_DEVELOPMENT_PACKAGE_NAME net-ifinfo-devel)
foreach(c IN LISTS components)
    string(TOUPPER "net_ifinfo_${c}" C)
    string(SUBSTRING "${summary_${c}}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${summary_${c}}" 1 -1 rest)
    set(CPACK_RPM_${C}_PACKAGE_SUMMARY "${first}${rest}")
    set(CPACK_RPM_${C}_PACKAGE_DESCRIPTION "${description_${c}}")
endforeach()
# Own none of the system's folders.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    "${pkg_prefix}/${CMAKE_INSTALL_LIBDIR}" "${pkg_prefix}/${CMAKE_INSTALL_LIBDIR}/pkgconfig"
    "${pkg_prefix}/${CMAKE_INSTALL_LIBDIR}/cmake" "${pkg_prefix}/${CMAKE_INSTALL_MANDIR}"
    "${pkg_prefix}/${CMAKE_INSTALL_MANDIR}/man1" "${pkg_prefix}/${CMAKE_INSTALL_MANDIR}/man3")

# What can only be decided when the packages are made.
set(NET_IFINFO_PROGRAM_FILE "$<TARGET_FILE:net_ifinfo_test>")
set(NET_IFINFO_LIBRARY_FILE "$<TARGET_FILE:net_ifinfo>")
configure_file(cmake/packaging.config.cmake.in "${PROJECT_BINARY_DIR}/packaging.config.cmake.gen" @ONLY)
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/packaging.config.cmake"
    INPUT "${PROJECT_BINARY_DIR}/packaging.config.cmake.gen")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/packaging.config.cmake")
set(CPACK_GENERATOR DEB)

include(CPack)
