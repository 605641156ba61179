# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The net_ifinfo developers
include(CMakePackageConfigHelpers)

set(package net_ifinfo)
set(NET_IFINFO_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/${package}"
    CACHE STRING "Where the CMake package files are installed")
mark_as_advanced(NET_IFINFO_INSTALL_CMAKEDIR)

# Three components, as distributions split a small C library: the program,
# the shared library that programs load, and what developers build against.
install(TARGETS net_ifinfo_test
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT net_ifinfo_Program)

install(TARGETS net_ifinfo
    EXPORT net_ifinfoTargets
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT net_ifinfo_Development
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT net_ifinfo_Runtime
        NAMELINK_COMPONENT net_ifinfo_Development
    INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
if(TARGET net_ifinfo_static)
    install(TARGETS net_ifinfo_static
        ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT net_ifinfo_Development)
endif()
install(FILES src/net_ifinfo.h
    DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}" COMPONENT net_ifinfo_Development)

# CMake package: find_package(net_ifinfo CONFIG) and net_ifinfo::net_ifinfo.
install(EXPORT net_ifinfoTargets
    NAMESPACE net_ifinfo::
    DESTINATION "${NET_IFINFO_INSTALL_CMAKEDIR}" COMPONENT net_ifinfo_Development)
write_basic_package_version_file("${package}ConfigVersion.cmake"
    COMPATIBILITY SameMajorVersion)
install(FILES cmake/install-config.cmake
    DESTINATION "${NET_IFINFO_INSTALL_CMAKEDIR}" RENAME "${package}Config.cmake"
    COMPONENT net_ifinfo_Development)
install(FILES "${PROJECT_BINARY_DIR}/${package}ConfigVersion.cmake"
    DESTINATION "${NET_IFINFO_INSTALL_CMAKEDIR}" COMPONENT net_ifinfo_Development)

# pkg-config. The file is written at install time, from the prefix that the
# install actually uses (cmake --install --prefix, DESTDIR), rather than the
# one the build was configured with. Absolute install directories are kept
# as they are; relative ones hang off ${prefix}.
foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
        set(pc_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
        set(pc_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
endforeach()
set(pc_in "${PROJECT_SOURCE_DIR}/cmake/net_ifinfo.pc.in")
set(pc_out "${PROJECT_BINARY_DIR}/net_ifinfo.pc")
install(CODE "
set(PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
set(PC_LIBDIR [[${pc_LIBDIR}]])
set(PC_INCLUDEDIR [[${pc_INCLUDEDIR}]])
set(PC_DESCRIPTION [[${PROJECT_DESCRIPTION}]])
set(PC_VERSION [[${PROJECT_VERSION}]])
configure_file([[${pc_in}]] [[${pc_out}]] @ONLY)
" COMPONENT net_ifinfo_Development)
install(FILES "${pc_out}"
    DESTINATION "${CMAKE_INSTALL_LIBDIR}/pkgconfig" COMPONENT net_ifinfo_Development)

# Manual pages: the .TH line takes the project's version and the date of its
# release, the first heading of NEWS.md ("## 1.0.0 (2026-12-13)"). Compressed
# as distributions ship them (gzip -9n: no name or time stamp, so the same
# page always gives the same bytes), unless the packaging compresses them
# itself (Debian's dh_installman, which also turns net_ifinfo_free.3's .so
# line into a symlink).
option(NET_IFINFO_GZIP_MAN_PAGES "Install the manual pages gzip-compressed" ON)
set(man_suffix "")
if(NET_IFINFO_GZIP_MAN_PAGES)
    set(man_suffix .gz)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/NEWS.md")
file(STRINGS "${PROJECT_SOURCE_DIR}/NEWS.md" release REGEX "^## [0-9]" LIMIT_COUNT 1)
if(NOT release MATCHES "^## ${PROJECT_VERSION} \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
    message(FATAL_ERROR "NEWS.md's first heading is \"${release}\": want \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()
set(NET_IFINFO_DATE "${CMAKE_MATCH_1}")
set(man_pages man1/net_ifinfo_test.1 man3/net_ifinfo_new.3 man3/net_ifinfo_free.3)
set(man_gz "")
foreach(page IN LISTS man_pages)
    get_filename_component(name "${page}" NAME)
    set(page_out "${PROJECT_BINARY_DIR}/man/${page}")
    configure_file("${PROJECT_SOURCE_DIR}/man/${name}" "${page_out}" @ONLY)
    if(NET_IFINFO_GZIP_MAN_PAGES)
        add_custom_command(OUTPUT "${page_out}.gz"
            COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh "${page_out}" "${page_out}.gz"
            DEPENDS "${page_out}"
            COMMENT "Compressing ${name}" VERBATIM)
        list(APPEND man_gz "${page_out}.gz")
    endif()
endforeach()
if(man_gz)
    add_custom_target(net_ifinfo_man ALL DEPENDS ${man_gz})
endif()
install(FILES "${PROJECT_BINARY_DIR}/man/man1/net_ifinfo_test.1${man_suffix}"
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT net_ifinfo_Program)
install(FILES "${PROJECT_BINARY_DIR}/man/man3/net_ifinfo_new.3${man_suffix}"
    "${PROJECT_BINARY_DIR}/man/man3/net_ifinfo_free.3${man_suffix}"
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man3" COMPONENT net_ifinfo_Development)
