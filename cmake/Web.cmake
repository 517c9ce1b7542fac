# The WebAssembly build (emcmake, from scripts/web/build.sh). The libraries come from
# LD_WEB_DEPS, the prefix scripts/web/deps.sh prints; emscripten's own SDL "ports" would
# download sources.
set(LD_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web/deps.sh)")
if(NOT EXISTS "${LD_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "LD_WEB_DEPS (${LD_WEB_DEPS}) holds no libSDL2.a: run scripts/web/deps.sh")
endif()
set(LD_BENCH OFF CACHE BOOL "" FORCE)

add_library(ld_thirdparty INTERFACE)
# Before emscripten's own SDL 1 headers, which it puts on every include path.
target_include_directories(ld_thirdparty BEFORE INTERFACE ${LD_WEB_DEPS}/include/SDL2
                           ${LD_WEB_DEPS}/include ${LD_WEB_DEPS}/include/freetype2)
foreach(lib SDL2_mixer SDL2_ttf SDL2_image SDL2 freetype tinyxml2 sqlite3 z)
    target_link_libraries(ld_thirdparty INTERFACE ${LD_WEB_DEPS}/lib/lib${lib}.a)
endforeach()

# The desktop's ways of finding fonts, pacing frames, walking the stack and keeping the save;
# platform/web has the browser's.
set(LD_PLATFORM_EXCLUDE platform/sdl/FontMatchFontconfig.cpp platform/sdl/WindowFrames.cpp
                        platform/core/BacktraceUnix.cpp platform/store/StoreCommits.cpp)

set(LD_WEB_LINK_OPTIONS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=4194304 -sFORCE_FILESYSTEM=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-funcs.json)
# SDL2 calls these JavaScript helpers; a file keeps their '$' away from the shell.
file(WRITE ${CMAKE_BINARY_DIR}/library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# lantern-dash-node: the game headless under Node, on the machine's own files (the same
# command line as the desktop's; what proves both builds play one game).
# lantern-dash: the page, index.html beside its .js, .wasm and .data.
function(ld_web_executables)
    include(cmake/Commit.cmake)
    add_executable(lantern-dash-node app/main.cpp)
    target_link_libraries(lantern-dash-node PRIVATE ld_app)
    target_link_options(lantern-dash-node PRIVATE ${LD_WEB_LINK_OPTIONS} -sNODERAWFS=1
                        -sENVIRONMENT=node -sEXIT_RUNTIME=1)

    # The page's fonts: the desktop's, cut to the characters the game can show (the Chinese
    # one 5 MB to 90 KB; the Latin one, for the English texts, 740 KB to some 30 KB).
    set(font_source /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
    set(latin_source /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
    set(font ${CMAKE_BINARY_DIR}/font/game.ttf)
    set(latin ${CMAKE_BINARY_DIR}/font/latin.ttf)
    file(GLOB_RECURSE texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp ${CMAKE_SOURCE_DIR}/menu/*.cpp
         ${CMAKE_SOURCE_DIR}/ui/*.cpp ${CMAKE_SOURCE_DIR}/run/*.cpp ${CMAKE_SOURCE_DIR}/world/*.cpp
         ${CMAKE_SOURCE_DIR}/data/*.cpp ${CMAKE_SOURCE_DIR}/Resources/*.plist
         ${CMAKE_SOURCE_DIR}/Resources/*.po ${CMAKE_SOURCE_DIR}/assets/tables/*)
    set(glyphs ${CMAKE_BINARY_DIR}/font/glyphs.txt)
    add_custom_command(OUTPUT ${font} ${latin}
        COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/web/font-glyphs.py ${CMAKE_SOURCE_DIR} > ${glyphs}
        COMMAND pyftsubset ${font_source} --font-number=0 --text-file=${glyphs} --output-file=${font}
        COMMAND pyftsubset ${latin_source} --text-file=${glyphs} --output-file=${latin}
        DEPENDS ${texts} ${CMAKE_SOURCE_DIR}/scripts/web/font-glyphs.py ${font_source} ${latin_source})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/font)
    add_custom_target(ld_web_font DEPENDS ${font} ${latin})

    # The page: the game's resources and fonts preloaded into its file system. (SHELL: keeps
    # CMake from folding the two --preload-file into one.)
    set(staged ${CMAKE_BINARY_DIR}/resources)
    add_executable(lantern-dash app/main.cpp)
    target_link_libraries(lantern-dash PRIVATE ld_app)
    set_target_properties(lantern-dash PROPERTIES OUTPUT_NAME index SUFFIX .html
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page)
    target_link_options(lantern-dash PRIVATE ${LD_WEB_LINK_OPTIONS} -sENVIRONMENT=web
                        -sMINIFY_HTML=0 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=ccall --shell-file ${CMAKE_SOURCE_DIR}/web/shell.html
                        "SHELL:--preload-file ${staged}@/Resources"
                        "SHELL:--preload-file ${font}@/fonts/game.ttf"
                        "SHELL:--preload-file ${latin}@/fonts/latin.ttf")
    add_dependencies(lantern-dash ld_web_font)
    # The page's Resources/, its music lighter (scripts/web/stage-resources.sh).
    file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Resources/*)
    add_custom_command(OUTPUT ${staged}.stamp
        COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/stage-resources.sh ${CMAKE_SOURCE_DIR}/Resources
                ${staged}
        COMMAND ${CMAKE_COMMAND} -E touch ${staged}.stamp
        DEPENDS ${resources} ${CMAKE_SOURCE_DIR}/scripts/web/stage-resources.sh)
    add_custom_target(ld_web_resources DEPENDS ${staged}.stamp)
    add_dependencies(lantern-dash ld_web_resources)
    # The preloaded files are packed at link time: a changed resource relinks.
    set_property(TARGET lantern-dash APPEND PROPERTY LINK_DEPENDS ${staged}.stamp ${font} ${latin})
    set_property(TARGET lantern-dash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
                 ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest)
    add_custom_command(TARGET lantern-dash POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}
                               -DPAGE=${CMAKE_BINARY_DIR}/page -P ${CMAKE_SOURCE_DIR}/cmake/WebPage.cmake
                       VERBATIM)
endfunction()
