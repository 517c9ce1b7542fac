#include "app/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ld {

SaveLock::Attempt SaveLock::tryAcquire(const std::filesystem::path& dir) {
    Attempt out;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file = dir / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A lock file left in a folder that has since become read-only still locks.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        out.problem = "cannot open " + file.string() + ": " + std::strerror(errno);
        return out;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        out.heldElsewhere = errno == EWOULDBLOCK;
        out.problem = out.heldElsewhere
                          ? "another process holds " + file.string()
                          : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return out;
    }
    out.lock.reset(new SaveLock(fd));
    return out;
}

std::unique_ptr<SaveLock> SaveLock::acquire(const std::filesystem::path& dir) {
    return tryAcquire(dir).lock;
}

bool SaveLock::isHeld(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir / kFileName, ec)) {
        return false;
    }
    int fd = ::open((dir / kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

SaveLock::~SaveLock() {
    ::close(m_fd);
}

}  // namespace ld
