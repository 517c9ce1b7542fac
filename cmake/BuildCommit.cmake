# Run at every build (cmake -P): writes OUT, defining BuildInfo::commit() from the git
# checkout at SRC. The file is rewritten only when the commit changes, so builds that do
# not commit relink nothing.
set(commit "")
if(GIT)
    execute_process(COMMAND "${GIT}" -C "${SRC}" rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE head RESULT_VARIABLE rc
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(rc EQUAL 0 AND head)
        set(commit "${head}")
        execute_process(COMMAND "${GIT}" -C "${SRC}" status --porcelain --untracked-files=no
                        OUTPUT_VARIABLE changes RESULT_VARIABLE rc ERROR_QUIET)
        if(rc EQUAL 0 AND changes)
            string(APPEND commit "-modified")
        endif()
    endif()
endif()
set(text "#include \"platform/core/BuildInfo.h\"\n\nnamespace ld {\n\nconst char* BuildInfo::commit() {\n    return \"${commit}\";\n}\n\n}  // namespace ld\n")
set(old "")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
