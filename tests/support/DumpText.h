#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ld::test {

/// A whole file as text; empty when it cannot be read.
inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// In a state dump, the text after the first "KEY": at or after from that begins its line (not
/// one inside a one-line window or button), up to the end of its line without a trailing
/// comma; "<missing KEY>" when there is none.
inline std::string dumpField(const std::string& dump, const std::string& key, size_t from = 0) {
    size_t at = dump.find("\"" + key + "\": ", from);
    while (at != std::string::npos && dump.find_last_not_of(' ', at - 1) != dump.rfind('\n', at)) {
        at = dump.find("\"" + key + "\": ", at + 1);
    }
    if (at == std::string::npos) {
        return "<missing " + key + ">";
    }
    at += key.size() + 4;
    std::string v = dump.substr(at, dump.find('\n', at) - at);
    if (!v.empty() && v.back() == ',') {
        v.pop_back();
    }
    return v;
}

}  // namespace ld::test
