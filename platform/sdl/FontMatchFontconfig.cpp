#include "platform/sdl/FontMatch.h"

#include <fontconfig/fontconfig.h>

namespace ld {
namespace {

bool g_ready = false;

}  // namespace

// Asks fontconfig for the best font of a family that covers Chinese, or covers `chars`.
FontFile matchFont(const std::string& family, const std::vector<uint32_t>* chars) {
    if (!g_ready) {
        FcInit();
        g_ready = true;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    if (chars) {
        FcCharSet* set = FcCharSetCreate();
        for (uint32_t c : *chars) {
            FcCharSetAddChar(set, c);
        }
        FcPatternAddCharSet(pattern, FC_CHARSET, set);
        FcCharSetDestroy(set);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FontFile found;
    if (match) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            found.path = reinterpret_cast<const char*>(file);
        }
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
            found.index = index;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

void releaseFontMatching() {
    // Fontconfig's own tables stay until it is told to let go.
    if (g_ready) {
        FcFini();
        g_ready = false;
    }
}

}  // namespace ld
