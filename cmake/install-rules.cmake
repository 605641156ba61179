include(CMakePackageConfigHelpers)

set(package net_ifinfo)
set(NET_IFINFO_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/${package}"
    CACHE STRING "Where the CMake package files are installed")
mark_as_advanced(NET_IFINFO_INSTALL_CMAKEDIR)

install(TARGETS net_ifinfo_test
    RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT net_ifinfo_Runtime)

install(TARGETS net_ifinfo
    EXPORT net_ifinfoTargets
    ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT net_ifinfo_Development
    LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT net_ifinfo_Runtime
        NAMELINK_COMPONENT net_ifinfo_Development
    INCLUDES DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")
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
# install actually uses (cmake --install --prefix, CPack), rather than the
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

install(FILES man/net_ifinfo_test.1
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT net_ifinfo_Runtime)
install(FILES man/net_ifinfo_new.3 man/net_ifinfo_free.3
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man3" COMPONENT net_ifinfo_Development)
