#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace ld::test {

/// A fresh folder under the system's temporary directory, removed with everything in it
/// when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }
    /// Writes a file below the folder (creating its parent folders) and returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& contents) const;

private:
    std::filesystem::path m_path;
};

/// The whole file, or nothing when it cannot be read.
[[nodiscard]] std::string slurp(const std::filesystem::path& file);

/// Makes `to` show the folder `from` through links, without the files named in `omit`
/// (paths relative to `from`): a resource root with a few files left out or replaced.
void mirrorWithout(const std::filesystem::path& from, const std::filesystem::path& to,
                   const std::set<std::string>& omit, const std::string& prefix = "");

}  // namespace ld::test
