#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace ld::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lantern-dash-test-XXXXXX");
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::write(const std::string& relative,
                                     const std::string& contents) const {
    std::filesystem::path p = m_path / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << contents;
    return p;
}

void mirrorWithout(const std::filesystem::path& from, const std::filesystem::path& to,
                   const std::set<std::string>& omit, const std::string& prefix) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        std::string rel = prefix + entry.path().filename().string();
        if (omit.count(rel)) {
            continue;
        }
        bool holdsOmitted = false;
        for (const std::string& o : omit) {
            holdsOmitted = holdsOmitted || o.starts_with(rel + "/");
        }
        if (holdsOmitted) {
            mirrorWithout(entry.path(), to / entry.path().filename(), omit, rel + "/");
        } else {
            std::filesystem::create_directory_symlink(entry.path(), to / entry.path().filename());
        }
    }
}

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ld::test
