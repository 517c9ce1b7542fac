#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace ld {

/// Marks a save folder as in use while the game runs on it, so that neither the save tool
/// nor a second copy of the game writes to a save under a running game's feet. The mark is
/// an advisory lock on a file next to the store; it goes with the process, however the
/// process ends.
class SaveLock {
public:
    static constexpr const char* kFileName = "store.db.lock";

    /// What taking the lock came to: the lock, or whether another process holds it, or why
    /// it cannot be taken at all (a read-only or missing folder, a name too long).
    struct Attempt {
        std::unique_ptr<SaveLock> lock;
        bool heldElsewhere = false;
        std::string problem;
    };

    [[nodiscard]] static Attempt tryAcquire(const std::filesystem::path& dir);
    /// The lock alone; null when it is held elsewhere or cannot be taken.
    [[nodiscard]] static std::unique_ptr<SaveLock> acquire(const std::filesystem::path& dir);
    /// Whether another process holds the folder's lock now.
    [[nodiscard]] static bool isHeld(const std::filesystem::path& dir);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    explicit SaveLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace ld
