# The desktop release: the build's commit for --version and the log, the install layout,
# and the .deb that CPack builds from it (cpack -G DEB in the build folder).
include(GNUInstallDirs)

set(LD_APP_ID org.lanterndash.LanternDash)

include(cmake/Commit.cmake)

# An installed game finds its resources from its own folder, so a staged (DESTDIR) or moved
# install works as well as one in the prefix it was built for.
file(RELATIVE_PATH LD_RESOURCES_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/lantern-dash/Resources)
set_property(SOURCE platform/files/FileUtils.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             LD_RESOURCES_FROM_BIN="${LD_RESOURCES_FROM_BIN}")

# Function names in crash backtraces.
set_target_properties(lantern-dash PROPERTIES ENABLE_EXPORTS ON)

install(TARGETS lantern-dash RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY Resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lantern-dash/Resources)
install(FILES packaging/${LD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${LD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY packaging/icons/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME lantern-dash)
set(CPACK_PACKAGE_VENDOR "Lantern Dash studio")
set(CPACK_PACKAGE_CONTACT "Lantern Dash studio <studio@lanterndash.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D runner and shooter on a Lunar New Year journey home")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick one of three roles and run through tile-map levels: jump, shoot, set off
firecrackers that clear the screen, and collect red packets and power-ups. Twenty
campaign levels, a tutorial and an endless mode that opens after level 10.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The packages of the shared libraries come from dpkg-shlibdeps, asked at cpack time by
# PackageDepends.cmake; the fonts are found through fontconfig at run time, so no library
# names them. WenQuanYi Micro Hei covers the Chinese labels.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageDepends.cmake)
set(CPACK_LD_BUILD_DIR ${CMAKE_BINARY_DIR})
set(CPACK_LD_BINARIES ${CMAKE_BINARY_DIR}/lantern-dash)
include(CPack)

# The install and package tests drive this build folder.
if(TARGET ld_testsupport)
    target_compile_definitions(ld_testsupport PUBLIC LD_BUILD_DIR="${CMAKE_BINARY_DIR}"
                                                     LD_APP_ID="${LD_APP_ID}")
endif()
