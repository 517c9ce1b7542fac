#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace ld {

/// A font file and the face in it.
struct FontFile {
    std::string path;
    int index = 0;
    bool operator<(const FontFile& o) const {
        return std::tie(path, index) < std::tie(o.path, o.index);
    }
};

/// The best font of a family that covers Chinese, or covers `chars`; an empty path if none.
/// On the desktop the system's fonts answer (fontconfig); in a browser, the bundled one.
FontFile matchFont(const std::string& family, const std::vector<uint32_t>* chars);
/// Lets go of what the look-ups hold.
void releaseFontMatching();

}  // namespace ld
