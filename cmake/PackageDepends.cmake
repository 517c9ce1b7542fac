# Read by cpack for each generator. For the .deb: adds the packages of the shared libraries
# the installed binaries link, from one dpkg-shlibdeps run over them. CPack's own
# CPACK_DEBIAN_PACKAGE_SHLIBDEPS does the same but runs `file` on every installed resource
# first, which makes a package take ten times as long.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
string(RANDOM LENGTH 10 tag)
set(dir "${CPACK_LD_BUILD_DIR}/_shlibdeps_${tag}")
# dpkg-shlibdeps wants to stand in a Debian source tree.
file(WRITE "${dir}/debian/control" "")
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O ${CPACK_LD_BINARIES}
                WORKING_DIRECTORY "${dir}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${dir}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of ${CPACK_LD_BINARIES}: ${err}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
