#include "app/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace ld {
namespace {

int openLockFile(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return ::open((dir / SaveLock::kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::acquire(const std::filesystem::path& dir) {
    int fd = openLockFile(dir);
    if (fd < 0) {
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd));
}

bool SaveLock::isHeld(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::exists(dir / kFileName, ec)) {
        return false;
    }
    int fd = ::open((dir / kFileName).c_str(), O_RDWR | O_CLOEXEC);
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
