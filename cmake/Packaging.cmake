# The Debian package (make package): CPack's DEB generator over what `cmake --install` puts in
# place. Library dependencies come from dpkg-shlibdeps; Depends adds what the program loads
# without linking it (fonts, plug-ins).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kiroda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wake-on-LAN tool for the computers of a local network")
set(CPACK_PACKAGE_DESCRIPTION
    "Kiroda switches on the computers of the local network by broadcasting Wake-on-LAN magic\n\
packets. It keeps a roster of up to 30 computers in three named groups, wakes the ticked\n\
ones at once or a group at a set date and time, and shows the configuration of the local\n\
network adapters. Its user interface is in Japanese.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.org/kiroda/")
set(CPACK_STRIP_FILES ON)

# The maintainer: whoever builds, as git knows them; a neutral name where git does not.
find_package(Git QUIET)
set(kiroda_maintainer_name "")
set(kiroda_maintainer_mail "")
if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} config user.name WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE kiroda_maintainer_name OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
    execute_process(COMMAND ${GIT_EXECUTABLE} config user.email WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                    OUTPUT_VARIABLE kiroda_maintainer_mail OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
endif()
if(kiroda_maintainer_name STREQUAL "" OR kiroda_maintainer_mail STREQUAL "")
    set(kiroda_maintainer_name "Kiroda developers")
    set(kiroda_maintainer_mail "kiroda@example.org")
endif()
set(CPACK_PACKAGE_CONTACT "${kiroda_maintainer_name} <${kiroda_maintainer_mail}>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are drawn in the IPA fonts; the SVG icon engine and the SQLite driver of the help
# engine are plug-ins that nothing links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-ipafont-gothic, fonts-ipafont-mincho, libqt6svg6, libqt6sql6-sqlite")
# Other display servers than X11 (Wayland, VNC) come as further platform plug-ins.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)

if(KIRODA_BUILD_TESTS)
    # Builds the package into a temporary folder and checks its control data, its files and the
    # program unpacked from it.
    add_test(NAME package/deb COMMAND ${CMAKE_SOURCE_DIR}/scripts/package-test.sh ${CMAKE_BINARY_DIR}
                                      ${CMAKE_CPACK_COMMAND})
    set_tests_properties(package/deb PROPERTIES LABELS package TIMEOUT 120)
endif()
