#pragma once

#include <filesystem>
#include <memory>

namespace ld {

/// Marks a save folder as in use while the game runs on it, so that the save tool does not
/// write to a save under a running game's feet. The mark is an advisory lock on a file next
/// to the store; it goes with the process, however the process ends.
class SaveLock {
public:
    static constexpr const char* kFileName = "store.db.lock";

    /// Takes the folder's lock; null when another process holds it (or the file cannot be
    /// made, in which case nobody can hold it either).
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
