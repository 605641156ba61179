# cpack -G DEB in the build tree: one package with the program, the library,
# its header, CMake package, pkg-config file and man pages.
set(CPACK_PACKAGE_NAME net-ifinfo)
set(CPACK_PACKAGE_VENDOR "net_ifinfo developers")
set(CPACK_PACKAGE_CONTACT "net_ifinfo developers <net-ifinfo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "net_ifinfo_test prints one name:address line for each IPv4 interface address
of the host. The package also holds libnet_ifinfo, a C library that collects
the same addresses into a table, with its header, CMake package, pkg-config
file and manual pages.")
# Install into /usr through DESTDIR, so that the pkg-config file, which is
# written at install time, names /usr rather than CPack's staging folder.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
