# The Debian package (make package): CPack's DEB generator over what `cmake --install` puts in
# place. Library dependencies come from dpkg-shlibdeps; Depends adds what the program loads
# without linking it (fonts, plug-ins).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kiroda)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wake-on-LAN tool for the computers of a local network")
# Lines of at most 80 characters, as the control file's extended description wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Kiroda switches on the computers of the local network by broadcasting\n\
Wake-on-LAN magic packets. It keeps a roster of up to 30 computers in three\n\
named groups, wakes the ticked ones at once or a group at a set date and time,\n\
and shows the configuration of the local network adapters. Its user interface\n\
is in Japanese.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.example.org/kiroda/")
set(CPACK_STRIP_FILES ON)
# The package's program and its window and help modules are stripped as dh_strip does it:
# without the compilers' notes either.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        foreach(file kiroda $<TARGET_FILE_NAME:kiroda_window_module>
                     $<TARGET_FILE_NAME:kiroda_help_module>)
            execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
                            --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${KIRODA_INSTALL_DIR}/\${file}\")
        endforeach()
    endif()
")

# /usr/share/doc/kiroda: the copyright file (machine-readable) and, as a native package has it,
# changelog.gz; beside it the manual page. gzip -9n leaves name and time out of the header, so
# every build gives the same bytes.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/kiroda.1.in ${CMAKE_BINARY_DIR}/doc/kiroda.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/doc/changelog
               COPYONLY)
set(kiroda_gzipped_docs)
foreach(doc changelog kiroda.1)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/${doc}.gz
        COMMAND ${GZIP_EXECUTABLE} -9nkf ${CMAKE_BINARY_DIR}/doc/${doc}
        DEPENDS ${CMAKE_BINARY_DIR}/doc/${doc}
        COMMENT "Compressing ${doc}"
        VERBATIM)
    list(APPEND kiroda_gzipped_docs ${CMAKE_BINARY_DIR}/doc/${doc}.gz)
endforeach()
add_custom_target(kiroda_docs ALL DEPENDS ${kiroda_gzipped_docs})
set(kiroda_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${kiroda_doc_dir})
install(FILES ${CMAKE_BINARY_DIR}/doc/kiroda.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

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
# The windows are drawn in the IPA fonts; the SQLite driver of the help engine is a plug-in that
# nothing links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, libqt6sql6-sqlite")
# Other display servers than X11 (Wayland, VNC) come as further platform plug-ins. The program's
# own pictures are PNG files; the SVG plug-ins serve the desktop's icon themes, whose pictures Qt's
# standard icons (the message boxes', the help window's) may take.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)

if(KIRODA_BUILD_TESTS)
    # Builds the package into a temporary folder and checks its control data, its files and the
    # program unpacked from it.
    add_test(NAME package/deb COMMAND ${CMAKE_SOURCE_DIR}/scripts/package-test.sh ${CMAKE_BINARY_DIR}
                                      ${CMAKE_CPACK_COMMAND})
    set_tests_properties(package/deb PROPERTIES LABELS package TIMEOUT 300)
endif()
