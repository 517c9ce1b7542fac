#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/AssetStep.h"

extern char** environ;

namespace tool {
namespace {

// Runs assets/art/build.py with a fixed argument vector: no shell, so no quoting of paths.
int runArt(const std::string& sourceRoot, const std::string& resourceRoot) {
    const std::string script = sourceRoot + "/assets/art/build.py";
    // -B keeps the interpreter from writing bytecode caches into assets/.
    std::vector<std::string> args{kPython, "-B", script, "--out", resourceRoot};
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // A fixed hash seed, so nothing in the generator can depend on per-process hashing.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "PYTHONHASHSEED=", 15) != 0) {
            env.emplace_back(*e);
        }
    }
    env.emplace_back("PYTHONHASHSEED=0");
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    pid_t pid = 0;
    if (int err = posix_spawn(&pid, kPython, nullptr, nullptr, argv.data(), envp.data());
        err != 0) {
        std::fprintf(stderr, "art: cannot start %s: %s\n", kPython, std::strerror(err));
        return 1;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        std::fprintf(stderr, "art: lost the generator process\n");
        return 1;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "art: %s failed\n", script.c_str());
        return 1;
    }
    return 0;
}

const AssetStepRegistration kArt{
    {"art", "pictures, atlases and digit fonts from assets/art (needs python3-pil)", runArt}};

}  // namespace
}  // namespace tool
