#include "platform/files/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"

namespace ld {
namespace {

std::filesystem::path executableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return exe.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> FileUtils::defaultRoots() {
    std::vector<std::filesystem::path> roots;
    std::filesystem::path dir = executableDir();
    if (!dir.empty()) {
        roots.push_back(dir / "Resources");
#ifdef LD_RESOURCES_FROM_BIN
        roots.push_back((dir / LD_RESOURCES_FROM_BIN).lexically_normal());
#endif
    }
#ifdef LD_SOURCE_RESOURCES
    roots.push_back(LD_SOURCE_RESOURCES);
#else
    roots.push_back("Resources");
#endif
    return roots;
}

namespace {

std::filesystem::path defaultRoot() {
    std::vector<std::filesystem::path> roots = FileUtils::defaultRoots();
    std::error_code ec;
    for (const auto& root : roots) {
        if (std::filesystem::is_directory(root, ec)) {
            return root;
        }
    }
    std::string tried;
    for (const auto& root : roots) {
        tried += (tried.empty() ? "" : ", ") + root.string();
    }
    Log::error("no resource folder found (looked in " + tried + ")");
    return roots.front();
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    return *Singleton<FileUtils>::get([] { return new FileUtils; });
}

void FileUtils::setResourceRoot(const std::filesystem::path& root) {
    m_root = root;
}

const std::filesystem::path& FileUtils::resourceRoot() {
    if (m_root.empty()) {
        m_root = defaultRoot();
    }
    return m_root;
}

std::optional<std::string> FileUtils::checkName(std::string_view name) {
    if (name.empty()) {
        return "empty file name";
    }
    if (name.find('\0') != std::string_view::npos) {
        return "file name contains a NUL byte";
    }
    if (name.find('\\') != std::string_view::npos) {
        return "file name contains a backslash (use '/')";
    }
    if (name.front() == '/') {
        return "absolute path refused (names are relative to the resource root)";
    }
    // "C:..." would be a drive path where this build may one day run.
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
        return "drive path refused (names are relative to the resource root)";
    }
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        if (name.substr(start, end - start) == "..") {
            return "'..' refused (names may not leave the resource root)";
        }
        start = end + 1;
    }
    return std::nullopt;
}

Result<std::string> FileUtils::resolveRelative(std::string_view base, std::string_view relative) {
    auto refuse = [&](const std::string& why) {
        return LoadError{std::string(base), 0,
                         "'" + std::string(relative) + "' cannot be used: " + why};
    };
    if (relative.empty()) {
        return refuse("empty file name");
    }
    if (relative.find('\\') != std::string_view::npos) {
        return refuse("file name contains a backslash (use '/')");
    }
    if (relative.front() == '/') {
        return refuse("absolute path refused (names are relative to the resource root)");
    }
    std::filesystem::path joined =
        std::filesystem::path(base).parent_path() / std::filesystem::path(relative);
    std::string name = joined.lexically_normal().generic_string();
    if (auto why = checkName(name)) {
        return refuse(*why);
    }
    return name;
}

Result<std::filesystem::path> FileUtils::fullPath(std::string_view name) {
    if (auto why = checkName(name)) {
        return LoadError{std::string(name), 0, *why};
    }
    return (resourceRoot() / std::filesystem::path(name)).lexically_normal();
}

bool FileUtils::exists(std::string_view name) {
    auto path = fullPath(name);
    std::error_code ec;
    return path.ok() && std::filesystem::is_regular_file(path.value(), ec);
}

Result<std::string> FileUtils::readFile(std::string_view name) {
    auto path = fullPath(name);
    if (!path.ok()) {
        return path.error();
    }
    auto data = readPath(path.value());
    if (!data.ok()) {
        return LoadError{std::string(name), 0,
                         data.error().message + " (looked in " + resourceRoot().string() + ")"};
    }
    return data;
}

Result<std::string> FileUtils::readPath(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return LoadError{path.string(), 0, "is a directory, not a file"};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return LoadError{path.string(), 0, std::string("cannot open: ") + std::strerror(errno)};
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        return LoadError{path.string(), 0, "read error"};
    }
    return out.str();
}

namespace {

std::string sizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) {
        return std::to_string(bytes >> 20) + " MiB";
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return std::to_string(bytes >> 10) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

}  // namespace

Result<std::string> FileUtils::readSmallFile(const std::filesystem::path& path, size_t maxBytes) {
    auto refuse = [&](const std::string& why) { return LoadError{path.string(), 0, why}; };
    // Non-blocking, or opening a pipe would wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return refuse(std::string("cannot open: ") + std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return refuse(std::string("cannot read: ") + std::strerror(errno));
    }
    if (S_ISDIR(st.st_mode)) {
        return refuse("is a directory, not a file");
    }
    if (!S_ISREG(st.st_mode)) {
        return refuse("is not a regular file (a device or a pipe?); only files are read");
    }
    const std::string limit = "larger than " + sizeText(maxBytes) + ", the most this file may be";
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        return refuse("is " + limit);
    }
    std::string data(static_cast<size_t>(st.st_size), '\0');
    size_t have = 0;
    // One byte past the limit tells a file that grew while it was read.
    for (;;) {
        if (have == data.size()) {
            if (data.size() > maxBytes) {
                return refuse("is " + limit);
            }
            data.resize(std::min(maxBytes + 1, std::max<size_t>(data.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, data.data() + have, data.size() - have);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return refuse(std::string("read error: ") + std::strerror(errno));
        }
        if (n == 0) {
            break;
        }
        have += static_cast<size_t>(n);
    }
    if (have > maxBytes) {
        return refuse("is " + limit);
    }
    data.resize(have);
    return data;
}

}  // namespace ld
