/*
 * Runs shell commands as child processes and hands back their exit status and both output streams.
 * The two program helpers quote a path, add the caller's arguments as they are and pass the line
 * to runShell, which forks, drains the pipes and then waits. The environment helper stands apart:
 * it only builds strings, for a caller that spawns a process itself.
 */
#include "support/Subprocess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

namespace ld::test {

RunResult runShell(const std::string& commandLine) {
    RunResult r;
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        return r;
    }
    pid_t child = fork();
    if (child < 0) {
        return r;
    }
    if (child == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        execl("/bin/sh", "sh", "-c", commandLine.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit keeps the child from running the exit handlers and
        // flushing the stdio buffers it copied from the parent.
        _exit(127);
    }
    // The parent must drop its own write ends, or the reads below would never see end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    // Read both pipes as data comes, so a chatty child never blocks on a full one.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&r.out, &r.err};
    int open = 2;
    char buf[4096];
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so a finished stream drops out while the other
                // is still read.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

RunResult runTool(const std::string& args) {
    return runShell(shellQuote(LD_TOOL_PATH) + " " + args);
}

RunResult runGame(const std::string& args) {
    return runShell(shellQuote(LD_GAME_PATH) + " " + args);
}

std::string shellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped
        // one and opens it again: it's becomes 'it'\''s'.
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

std::vector<std::string> environmentWithHome(const std::string& home) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string_view v(*e);
        bool dropped = false;
        for (std::string_view name : {"HOME=", "XDG_RUNTIME_DIR=", "XDG_CONFIG_HOME=",
                                      "XDG_CACHE_HOME=", "XDG_DATA_HOME="}) {
            // The names end in "=", so a variable that merely starts with HOME is kept.
            dropped = dropped || v.substr(0, name.size()) == name;
        }
        if (!dropped) {
            env.emplace_back(v);
        }
    }
    env.push_back("HOME=" + home);
    return env;
}

}  // namespace ld::test
