#include "platform/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/render/LineBreak.h"
#include "platform/sdl/FontMatch.h"
#include "platform/text/Catalog.h"

namespace ld {
namespace {

// An open font's file, face index and size; looked up by a view of the path, so that a
// look-up builds no string.
using FontKey = std::tuple<std::string, int, int>;
using FontKeyView = std::tuple<std::string_view, int, int>;
struct FontKeyLess {
    using is_transparent = void;
    static FontKeyView view(const FontKey& k) {
        return {std::get<0>(k), std::get<1>(k), std::get<2>(k)};
    }
    static FontKeyView view(const FontKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return view(a) < view(b);
    }
};

// A glyph's ink from the pen's position, and how far it moves the pen.
struct GlyphBox {
    int minx = 0;
    int maxx = 0;
    int advance = 0;
};

// Font files by family name, open fonts by file and size; both live until the rasterizer goes.
struct Fonts {
    std::map<std::pair<TTF_Font*, uint32_t>, GlyphBox> boxes;
    bool ttfReady = false;
    std::map<std::string, FontFile> byName;
    std::map<FontKey, TTF_Font*, FontKeyLess> open;
    std::map<std::string, bool> reportedBadFiles;
    TTF_Font* last = nullptr;
    std::string lastPath;
    int lastIndex = 0;
    int lastSize = 0;

    void remember(TTF_Font* font, const FontFile& file, int size) {
        last = font;
        lastPath = file.path;
        lastIndex = file.index;
        lastSize = size;
    }

    ~Fonts() { close(); }
    void close() {
        for (auto& [key, font] : open) {
            TTF_CloseFont(font);
        }
        open.clear();
        boxes.clear();
        byName.clear();
        last = nullptr;
        if (ttfReady) {
            TTF_Quit();
            ttfReady = false;
        }
        releaseFontMatching();
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

bool isFontFileName(const std::string& name) {
    auto ends = [&](const char* ext) {
        size_t n = std::strlen(ext);
        return name.size() > n && name.compare(name.size() - n, n, ext) == 0;
    };
    return ends(".ttf") || ends(".ttc") || ends(".otf") || ends(".TTF");
}

// A family's file is found once; a font file's is put in `scratch`.
const FontFile& fileFor(const std::string& name, FontFile& scratch) {
    Fonts& f = fonts();
    // Font files are looked up every time: the resource root may have changed since, and
    // each label set in a missing one says so.
    if (isFontFileName(name)) {
        Result<std::filesystem::path> path = FileUtils::getInstance().fullPath(name);
        if (path.ok() && std::filesystem::is_regular_file(path.value())) {
            scratch = {path.value().string(), 0};
            return scratch;
        }
        Log::error("font file " + name + " not found; using the default font");
        return fileFor("sans-serif", scratch);
    }
    if (auto it = f.byName.find(name); it != f.byName.end()) {
        return it->second;
    }
    FontFile file = matchFont(name, nullptr);
    if (file.path.empty()) {
        Log::error("no font found for \"" + name + "\"");
    }
    return f.byName[name] = file;
}

TTF_Font* openFont(const FontFile& file, int size) {
    Fonts& f = fonts();
    if (!f.ttfReady) {
        if (TTF_Init() != 0) {
            Log::error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
            return nullptr;
        }
        f.ttfReady = true;
    }
    // Labels set again and again use one or two fonts: the last one is at hand without
    // making the map's key.
    if (f.last && f.lastIndex == file.index && f.lastSize == size && f.lastPath == file.path) {
        return f.last;
    }
    if (auto it = f.open.find(FontKeyView(file.path, file.index, size)); it != f.open.end()) {
        f.remember(it->second, file, size);
        return it->second;
    }
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!font) {
        Log::error("cannot open font " + file.path + ": " + TTF_GetError());
    }
    f.open[FontKey(file.path, file.index, size)] = font;
    f.remember(font, file, size);
    return font;
}

template <class Fn>
void forEachCodepoint(std::string_view text, Fn&& fn) {
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        uint32_t cp = len == 1 ? c : c & (0x3f >> (len - 1));
        for (int k = 1; k < len && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        fn(cp);
        i += static_cast<size_t>(len);
    }
}

// Empty (and no allocation) when the font has every glyph, as it nearly always has.
std::vector<uint32_t> missingGlyphs(TTF_Font* font, std::string_view text) {
    std::vector<uint32_t> missing;
    forEachCodepoint(text, [&](uint32_t cp) {
        if (cp > ' ' && !TTF_GlyphIsProvided32(font, cp)) {
            missing.push_back(cp);
        }
    });
    return missing;
}

// Ideographs, kana, hangul, CJK punctuation and full-width forms: a text with any of them
// is set in the family asked for, which the matching keeps to one that covers Chinese.
bool hasCjk(std::string_view text) {
    bool found = false;
    forEachCodepoint(text, [&](uint32_t cp) {
        found = found || (cp >= 0x2E80 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF);
    });
    return found;
}

// A translation into a Latin-script language reads better in a font drawn for it; the
// Chinese game keeps its one font, so its pictures stay as they are.
const std::string& familyFor(const TextStyle& style, std::string_view text) {
    static const std::string latin = "DejaVu Sans";
    if (Catalog::getInstance().language() == Catalog::sourceLanguage ||
        isFontFileName(style.fontName) || hasCjk(text)) {
        return style.fontName;
    }
    return latin;
}

// Digits, spaces, a few signs and Chinese: characters the game's fonts neither kern nor join,
// so that their line's width follows from each glyph's box alone.
bool setAlone(uint32_t cp) {
    return (cp >= '0' && cp <= '9') || cp == ' ' || cp == '/' || cp == '.' || cp == ':' ||
           cp == '+' || cp == '-' || cp == '%' || (cp >= 0x4E00 && cp <= 0x9FFF) ||
           (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF01 && cp <= 0xFF5E);
}

// A counter's new text (the HUD's distance, red packets, bullets) measured from its glyphs'
// boxes, kept per font, instead of shaping it: shaping allocates its buffers every time. The
// width is what SDL_ttf's own measuring gives: from the leftmost ink (or the pen's start) to
// the rightmost ink (or the pen's end). False for any other text, which is shaped.
bool unshapedWidth(TTF_Font* font, std::string_view text, int& width) {
    auto& boxes = fonts().boxes;
    bool simple = true;
    forEachCodepoint(text, [&](uint32_t cp) { simple = simple && setAlone(cp); });
    if (!simple) {
        return false;
    }
    int x = 0;
    int minx = 0;
    int maxx = 0;
    bool ok = true;
    forEachCodepoint(text, [&](uint32_t cp) {
        if (!ok) {
            return;
        }
        auto it = boxes.find({font, cp});
        if (it == boxes.end()) {
            GlyphBox b;
            int miny = 0;
            int maxy = 0;
            if (TTF_GlyphMetrics32(font, cp, &b.minx, &b.maxx, &miny, &maxy, &b.advance) != 0) {
                ok = false;
                return;
            }
            it = boxes.emplace(std::pair{font, cp}, b).first;
        }
        minx = std::min(minx, x + it->second.minx);
        maxx = std::max(maxx, x + it->second.maxx);
        x += it->second.advance;
    });
    width = std::max(maxx, x) - minx;
    return ok;
}

// The style's font, or one that has more of the text's glyphs; null when none opens.
TTF_Font* fontFor(const TextStyle& style, std::string_view text) {
    int size = std::max(1, static_cast<int>(std::lround(style.fontSize)));
    FontFile scratch;
    const std::string& family = familyFor(style, text);
    const FontFile& file = fileFor(family, scratch);
    TTF_Font* font = file.path.empty() ? nullptr : openFont(file, size);
    if (!font) {
        return nullptr;
    }
    if (std::vector<uint32_t> missing = missingGlyphs(font, text); !missing.empty()) {
        FontFile other = matchFont(family, &missing);
        if (TTF_Font* alt = other.path.empty() ? nullptr : openFont(other, size);
            alt && missingGlyphs(alt, text).size() < missing.size()) {
            font = alt;
        }
    }
    return font;
}

}  // namespace

std::string SdlTextRasterizer::fontFileFor(const std::string& fontName) {
    FontFile scratch;
    return fileFor(fontName, scratch).path;
}

Result<RefPtr<Texture>> SdlTextRasterizer::render(const TextStyle& style, std::string_view text) {
    return renderInto(style, text, nullptr);
}

Result<RefPtr<Texture>> SdlTextRasterizer::renderInto(const TextStyle& style, std::string_view text,
                                                      Texture* reuse) {
    if (text.empty()) {
        return RefPtr<Texture>();
    }
    TTF_Font* font = fontFor(style, text);
    if (!font) {
        return LoadError{style.fontName, 0, "no usable font"};
    }
    TTF_SetFontWrappedAlign(font, style.align == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_LEFT);
    // SDL_ttf wants the text ending in a zero; the copy keeps its room from label to label.
    static std::string owned;
    owned.assign(text);
    auto wrap = static_cast<Uint32>(std::max(0.0f, std::floor(style.wrapWidth)));
    // SDL_ttf breaks at any character, "，" and "。" starting lines and "5个" split: the lines
    // are broken here instead.
    static std::string lines;
    const std::string* set = &owned;
    if (wrap > 0) {
        static std::string piece;
        lines = breakLines(owned, static_cast<float>(wrap), [font](std::string_view s) {
            piece.assign(s);
            int w = 0;
            int h = 0;
            return TTF_SizeUTF8(font, piece.c_str(), &w, &h) == 0 ? static_cast<float>(w) : 0.f;
        });
        set = &lines;
    }
    // 0: the lines as broken above, at their newlines only (a line that fills the width would
    // otherwise be wrapped again before its newline, leaving an empty line).
    SDL_Surface* glyphs =
        TTF_RenderUTF8_Blended_Wrapped(font, set->c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!glyphs) {
        return LoadError{style.fontName, 0, std::string("cannot set text: ") + TTF_GetError()};
    }
    // SDL_ttf's blended text is ARGB8888. Its glyphs are white, so red and blue are equal in
    // every pixel it writes (255 in and around the glyphs, 0 where nothing was drawn): read as
    // bytes on a little-endian machine those rows are already RGBA, and a copy does. Anything
    // else goes through SDL's conversion first.
    SDL_Surface* rgba = nullptr;
    if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        std::endian::native != std::endian::little) {
        rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        glyphs = nullptr;
        if (!rgba) {
            return LoadError{style.fontName, 0, std::string("cannot set text: ") + SDL_GetError()};
        }
    }
    const SDL_Surface* from = rgba ? rgba : glyphs;
    const int w = from->w;
    const int h = from->h;
    auto fill = [&](uint8_t* out) {
        const auto rowBytes = static_cast<size_t>(w) * 4;
        for (int y = 0; y < h; ++y) {
            std::memcpy(out + static_cast<size_t>(y) * rowBytes,
                        static_cast<const uint8_t*>(from->pixels) + y * from->pitch, rowBytes);
        }
    };
    RefPtr<Texture> texture;
    // Held by its label alone, the old picture takes the new text: no new texture, and its
    // pixels and name keep their memory.
    if (reuse && reuse->refCount() == 1) {
        static std::string name;
        name.assign("text:").append(owned);
        fill(reuse->remake(w, h, name));
        texture = RefPtr<Texture>(reuse);
    } else {
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        fill(pixels.data());
        texture = Texture::createWithPixels(w, h, std::move(pixels), "text:" + owned);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(glyphs);
    return texture;
}

Result<Size> SdlTextRasterizer::measure(const TextStyle& style, std::string_view text) {
    // The wrapped renderer's newlines have metrics of their own: such texts are set.
    if (style.wrapWidth > 0 || text.find('\n') != std::string_view::npos) {
        return TextRasterizer::measure(style, text);
    }
    if (text.empty()) {
        return Size{};
    }
    TTF_Font* font = fontFor(style, text);
    if (!font) {
        return LoadError{style.fontName, 0, "no usable font"};
    }
    int w = 0;
    if (unshapedWidth(font, text, w)) {
        return Size(static_cast<float>(w), static_cast<float>(TTF_FontHeight(font)));
    }
    static std::string line;
    line.assign(text);
    int h = 0;
    if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) {
        return LoadError{style.fontName, 0, std::string("cannot set text: ") + TTF_GetError()};
    }
    return Size(static_cast<float>(w), static_cast<float>(TTF_FontHeight(font)));
}

SdlTextRasterizer::~SdlTextRasterizer() {
    fonts().close();
}

bool SdlTextRasterizer::installIfNone() {
    if (TextRasterizer::current()) {
        return false;
    }
    TextRasterizer::install(std::make_unique<SdlTextRasterizer>());
    return true;
}

}  // namespace ld
