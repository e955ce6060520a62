# The Debian package is built from the source package in debian/ (dpkg-buildpackage, through
# scripts/build-package.sh: make package). What CMake contributes is what `cmake --install` puts
# in place, the manual page among it; debhelper compresses it and adds the copyright file and the
# changelog from debian/.

configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/kiroda.1.in ${CMAKE_BINARY_DIR}/doc/kiroda.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/kiroda.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(KIRODA_BUILD_TESTS)
    # Builds the package from this source tree (without its tests: the suite is this one), checks
    # its control data and files, installs it with apt, wakes a computer with the installed
    # program in network namespaces of its own, and removes it again.
    add_test(NAME package/deb COMMAND ${CMAKE_SOURCE_DIR}/scripts/package-test.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(package/deb PROPERTIES LABELS package TIMEOUT 900 COST 200)
endif()
