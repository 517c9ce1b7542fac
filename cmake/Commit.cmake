# The commit is looked up at every build, not only at configure time, so --version never
# names a stale one.
find_package(Git QUIET)
set(LD_BUILD_COMMIT_SOURCE ${CMAKE_BINARY_DIR}/generated/BuildCommit.cpp)
set(LD_BUILD_COMMIT_ARGS -DSRC=${CMAKE_SOURCE_DIR} -DOUT=${LD_BUILD_COMMIT_SOURCE}
                         -DGIT=${GIT_EXECUTABLE} -P ${CMAKE_SOURCE_DIR}/cmake/BuildCommit.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} ${LD_BUILD_COMMIT_ARGS})
add_custom_target(ld_build_commit COMMAND ${CMAKE_COMMAND} ${LD_BUILD_COMMIT_ARGS}
                  BYPRODUCTS ${LD_BUILD_COMMIT_SOURCE} VERBATIM)
target_sources(ld_platform_core PRIVATE ${LD_BUILD_COMMIT_SOURCE})
add_dependencies(ld_platform_core ld_build_commit)
