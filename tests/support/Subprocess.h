#pragma once

#include <string>
#include <vector>

namespace ld::test {

/// What a finished child process left behind.
struct RunResult {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out;
    std::string err;

    /// Both streams, standard output first: for finding a message wherever it went.
    [[nodiscard]] std::string output() const { return out + err; }
};

/// Runs a shell command line (its words already quoted) and captures both streams apart.
RunResult runShell(const std::string& commandLine);
/// lantern-tool with the given arguments (shell words).
RunResult runTool(const std::string& args);
/// lantern-dash with the given arguments (shell words).
RunResult runGame(const std::string& args);
/// This process's environment with HOME set to home and the XDG folders that would lead
/// elsewhere left out: a child then runs as on a machine where nothing has run before.
std::vector<std::string> environmentWithHome(const std::string& home);
/// One shell word holding s exactly.
std::string shellQuote(const std::string& s);

}  // namespace ld::test
