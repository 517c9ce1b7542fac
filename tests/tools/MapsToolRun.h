#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace ld::test {

struct MapsToolRun {
    int rc = -1;
    std::string out;  // standard output and standard error together
};

/// Runs the built lantern-tool with the given arguments (shell words).
inline MapsToolRun runMapsTool(const std::string& args) {
    MapsToolRun r;
    std::string cmd = std::string(LD_TOOL_PATH) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) {
        return r;
    }
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) {
        r.out.append(buf.data(), n);
    }
    int status = pclose(p);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace ld::test
