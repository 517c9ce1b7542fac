/*
 * Runs lantern-tool through the shell and hands back its exit code with both output streams, which
 * are caught in files inside the caller's temporary directory.
 */
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/files/FileUtils.h"
#include "support/TempDir.h"

namespace ld::test {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs lantern-tool with the given arguments (already shell-shellQuote where needed).
inline ToolRun runTool(const TempDir& dir, const std::string& args) {
    // The names are fixed, so a second run in the same directory overwrites the first one's
    // output.
    std::string out = (dir.path() / "tool.out").string();
    std::string err = (dir.path() / "tool.err").string();
    std::string cmd =
        std::string("'") + LD_TOOL_PATH + "' " + args + " >'" + out + "' 2>'" + err + "'";
    int status = std::system(cmd.c_str());
    ToolRun run;
    // A tool ended by a signal has no exit code and is reported as -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = FileUtils::readPath(out).value();
    run.err = FileUtils::readPath(err).value();
    return run;
}

inline std::string shellQuote(const std::string& s) {
    return "'" + s + "'";
}

}  // namespace ld::test
