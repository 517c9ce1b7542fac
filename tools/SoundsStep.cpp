#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/AssetStep.h"

extern char** environ;

namespace tool {

namespace {

// Runs a program with a fixed argument vector (no shell), waits, and returns its exit code.
int runProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    if (int err = posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ); err != 0) {
        std::fprintf(stderr, "sounds: cannot start %s: %s\n", args[0], std::strerror(err));
        return 127;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) {
        std::fprintf(stderr, "sounds: lost %s: %s\n", args[0], std::strerror(errno));
        return 1;
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    std::fprintf(stderr, "sounds: %s ended by signal %d\n", args[0], WTERMSIG(status));
    return 1;
}

// The recipes live in assets/sounds/; build.py renders them, levels them and encodes each
// with lame into <resources>/sounds/.
int buildSounds(const std::string& sourceRoot, const std::string& resourceRoot) {
    const std::filesystem::path script =
        std::filesystem::path(sourceRoot) / "assets" / "sounds" / "build.py";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(script, ec)) {
        std::fprintf(stderr, "sounds: %s: no such file\n", script.c_str());
        return 1;
    }
    const int rc = runProgram({kPython, "-B", script.string(), resourceRoot});
    if (rc != 0) {
        std::fprintf(stderr, "sounds: %s exited with %d\n", script.c_str(), rc);
    }
    return rc;
}

const AssetStepRegistration kSounds{
    {"sounds", "synthesise every effect, voice line and music track into sounds/", buildSounds}};

}  // namespace
}  // namespace tool
