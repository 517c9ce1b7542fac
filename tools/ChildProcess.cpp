/*
 * Starts programs with posix_spawn, reads their standard error line by line, and reaps them with
 * their exit code and peak memory. A child counts as running from a successful start() until
 * wait() has reaped it, and kill() and waitAny() go by that state. With a pipe, readLine() should
 * be called to its end before wait(), which closes the pipe unread. The free functions at the end
 * build the command line, the game's path and the temporary folder for such runs.
 */
#include "tools/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace tool {

bool ChildProcess::start(const std::vector<std::string>& argv, const std::filesystem::path& out,
                         const std::filesystem::path& err, bool pipeErr) {
    // These pointers borrow the strings of argv, which outlive the spawn. posix_spawn wants the
    // list closed by a null pointer, and argv must not be empty because args[0] is the program.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    auto target = [](const std::filesystem::path& p) {
        return p.empty() ? std::string("/dev/null") : p.string();
    };
    std::string outName = target(out);
    std::string errName = target(err);
    posix_spawn_file_actions_addopen(&actions, 1, outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    int fds[2] = {-1, -1};
    if (pipeErr) {
        // With O_CLOEXEC no child inherits the pipe ends by accident; the dup2 below gives this
        // child its copy as descriptor 2, without the flag. A stray write end in another child
        // would keep readLine() from seeing the end.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return false;
        }
        posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    int rc = posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go too, or read() would not report the end after the child has
    // exited.
    if (pipeErr) {
        ::close(fds[1]);
        m_errFd = fds[0];
    }
    if (rc != 0) {
        m_pid = -1;
        return false;
    }
    m_done = false;
    return true;
}

// Takes lines from m_buffer first and reads more only when it holds no newline. If a read brings
// "ab\ncd", this call returns "ab" and "cd" waits for the rest of its line.
bool ChildProcess::readLine(std::string& line) {
    while (true) {
        if (size_t nl = m_buffer.find('\n'); nl != std::string::npos) {
            line = m_buffer.substr(0, nl);
            m_buffer.erase(0, nl + 1);
            return true;
        }
        if (m_errFd < 0) {
            return false;
        }
        char chunk[4096];
        ssize_t n = ::read(m_errFd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // At the end of the pipe or on a read error, a last line without a newline is still handed
        // out once; the next call returns false.
        if (n <= 0) {
            ::close(m_errFd);
            m_errFd = -1;
            if (m_buffer.empty()) {
                return false;
            }
            line.swap(m_buffer);
            m_buffer.clear();
            return true;
        }
        m_buffer.append(chunk, static_cast<size_t>(n));
    }
}

int ChildProcess::wait() {
    // A second call returns the stored code, and a child that was never started gives the initial
    // -1.
    if (m_done || m_pid <= 0) {
        return m_code;
    }
    int status = 0;
    // wait4 is used because it also returns the child's own resource usage; Linux gives ru_maxrss
    // in KiB.
    rusage usage{};
    while (::wait4(m_pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    m_done = true;
    m_peakKiB = usage.ru_maxrss;
    // A child ended by SIGKILL (9) gives 137.
    m_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (m_errFd >= 0) {
        ::close(m_errFd);
        m_errFd = -1;
    }
    return m_code;
}

void ChildProcess::kill(int signal) {
    // Without this check a pid of -1 would signal every process the user may signal, and the pid
    // of a reaped child may already belong to another program.
    if (running()) {
        ::kill(m_pid, signal);
    }
}

long ChildProcess::residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The line reads like "VmRSS:   1234 kB"; atol starts after the 6 characters of the label,
        // skips the blanks and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// Entries may be null and are skipped. The list must hold each ChildProcess still running, because
// any other child that ends meanwhile is reaped here and its exit code is lost.
int waitAny(std::vector<ChildProcess*>& children) {
    bool any = false;
    for (ChildProcess* c : children) {
        any = any || (c && c->running());
    }
    if (!any) {
        return -1;
    }
    // Which one ended is learnt without reaping it, so that wait() keeps its figures.
    while (true) {
        siginfo_t info{};
        if (::waitid(P_ALL, 0, &info, WEXITED | WNOWAIT) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i] && children[i]->running() && children[i]->pid() == info.si_pid) {
                children[i]->wait();
                return static_cast<int>(i);
            }
        }
        // Not one of these: reaped and forgotten.
        ::waitpid(info.si_pid, nullptr, 0);
    }
}

std::vector<std::string> autoplayRun(const std::filesystem::path& game, const std::string& run,
                                     int frames, int seed, const std::filesystem::path& saveDir,
                                     const std::vector<std::string>& more) {
    // The seed also sets the start time, so seed 2 starts 2 * 7919 = 15838 ms after
    // kSeedStartTime.
    std::vector<std::string> argv = {game.string(),
                                     "--headless",
                                     "--autoplay",
                                     "--run",
                                     run,
                                     "--frames",
                                     std::to_string(frames),
                                     "--seed",
                                     std::to_string(seed),
                                     "--start-time",
                                     std::to_string(startTimeOf(seed)),
                                     "--save-dir",
                                     saveDir.string()};
    argv.insert(argv.end(), more.begin(), more.end());
    return argv;
}

std::filesystem::path gamePath(const std::string& given) {
    if (!given.empty()) {
        return given;
    }
    // If the link cannot be read, self stays empty and the result is the bare relative name.
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path() / "lantern-dash";
}

std::filesystem::path freshFolder(const std::string& stem) {
    // mkdtemp replaces the six X in place, so the string must be writable and afterwards holds the
    // real name. An empty path means failure.
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

}  // namespace tool
