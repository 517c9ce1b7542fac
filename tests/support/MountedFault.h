#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace ld::test {

// A fault the file system itself gives at a path, even to root: a read-only bind mount of a
// file or folder, or a small tmpfs mounted on a folder. The mounts live in a mount namespace
// of this process's own (children started by the test share it), so nothing outside sees
// them. Without root a read-only path falls back to permissions; a small disk cannot be had.
class MountedFault {
public:
    static MountedFault readOnly(const std::filesystem::path& at) {
        MountedFault f(at);
        if (geteuid() != 0) {
            namespace fs = std::filesystem;
            f.m_permissions = true;
            fs::permissions(at, fs::is_directory(at) ? fs::perms::owner_read | fs::perms::owner_exec
                                                     : fs::perms::owner_read);
            f.m_ready = true;
            return f;
        }
        f.m_ready = ownNamespace(f.m_why) && f.mountOrSay(at.c_str(), nullptr, MS_BIND, nullptr) &&
                    f.mountOrSay(nullptr, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
        return f;
    }
    // A tmpfs of `bytes` on the folder, which must be empty.
    static MountedFault smallDisk(const std::filesystem::path& folder, size_t bytes) {
        MountedFault f(folder);
        std::string size = "size=" + std::to_string(bytes);
        f.m_ready = geteuid() == 0 && ownNamespace(f.m_why) &&
                    f.mountOrSay("tmpfs", "tmpfs", 0, size.c_str());
        if (geteuid() != 0) {
            f.m_why = "a small disk needs root, for a tmpfs mount";
        }
        return f;
    }
    MountedFault(MountedFault&& o) noexcept
        : m_at(std::move(o.m_at)),
          m_why(std::move(o.m_why)),
          m_ready(o.m_ready),
          m_mounted(o.m_mounted),
          m_permissions(o.m_permissions) {
        o.m_mounted = o.m_permissions = false;
    }
    MountedFault& operator=(MountedFault&&) = delete;
    ~MountedFault() { lift(); }
    // Puts the path back as it was (the tmpfs goes with what was written to it).
    void lift() {
        if (m_mounted) {
            umount2(m_at.c_str(), MNT_DETACH);
        } else if (m_permissions) {
            std::filesystem::permissions(m_at, std::filesystem::perms::owner_all);
        }
        m_mounted = m_permissions = false;
    }
    [[nodiscard]] bool ready() const { return m_ready; }
    [[nodiscard]] const std::string& why() const { return m_why; }

private:
    explicit MountedFault(std::filesystem::path at) : m_at(std::move(at)) {}
    static bool ownNamespace(std::string& why) {
        if (unshare(CLONE_NEWNS) == 0 &&
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) {
            return true;
        }
        why = std::string("no mount namespace of our own: ") + std::strerror(errno);
        return false;
    }
    bool mountOrSay(const char* source, const char* type, unsigned long flags, const char* data) {
        if (mount(source, m_at.c_str(), type, flags, data) != 0) {
            m_why = std::string("cannot mount on ") + m_at.string() + ": " + std::strerror(errno);
            return false;
        }
        m_mounted = true;
        return true;
    }

    std::filesystem::path m_at;
    std::string m_why;
    bool m_ready = false;
    bool m_mounted = false;
    bool m_permissions = false;
};

}  // namespace ld::test
