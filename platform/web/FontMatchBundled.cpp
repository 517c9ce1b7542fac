#include <filesystem>
#include <string_view>

#include "platform/sdl/FontMatch.h"

namespace ld {
namespace {

FontFile firstThere(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            return {path, 0};
        }
    }
    return {};
}

// The page bundles the game's two fonts (cut to the glyphs the game uses); run under Node,
// the machine's own copies of the same fonts are at hand.
FontFile chinese() {
    return firstThere({"/fonts/game.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"});
}

FontFile latin() {
    return firstThere({"/fonts/latin.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

}  // namespace

// No fontconfig in a browser. The Latin family gets the Latin font and any other the Chinese
// one, which covers Latin too; asked for glyphs its first choice lacks, a family gets the
// other font.
FontFile matchFont(const std::string& family, const std::vector<uint32_t>* chars) {
    const bool wantsLatin = std::string_view(family).starts_with("DejaVu");
    FontFile file = wantsLatin != (chars != nullptr) ? latin() : chinese();
    return file.path.empty() ? chinese() : file;
}

void releaseFontMatching() {}

}  // namespace ld
