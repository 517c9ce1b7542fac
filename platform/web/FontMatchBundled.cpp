#include <filesystem>

#include "platform/sdl/FontMatch.h"

namespace ld {

// No fontconfig in a browser: the page bundles the game's font (cut to the glyphs the game
// uses); run under Node, the machine's own copy of the same font is at hand.
FontFile matchFont(const std::string&, const std::vector<uint32_t>*) {
    for (const char* path : {"/fonts/game.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            return {path, 0};
        }
    }
    return {};
}

void releaseFontMatching() {}

}  // namespace ld
