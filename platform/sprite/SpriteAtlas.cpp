#include "platform/sprite/SpriteAtlas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Numbers.h"
#include "platform/files/FileUtils.h"
#include "platform/formats/PropertyList.h"

namespace ld {
namespace {

// Reads the "{a,b}" and "{{a,b},{c,d}}" strings the cocos2d formats use for points, sizes and
// rectangles. Spaces are allowed around every part.
class BraceReader {
public:
    explicit BraceReader(std::string_view s) : m_s(s) {}

    bool numbers(float* out, int count) {
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !expect(',')) {
                return false;
            }
            skipSpace();
            const char* b = m_s.data() + m_pos;
            const char* e = m_s.data() + m_s.size();
            if (b != e && *b == '+') {
                ++b;
            }
            double v = 0;
            auto [p, ec] = parseDouble(b, e, v);
            if (ec != std::errc() || !std::isfinite(v) || std::fabs(v) > 1e9) {
                return false;
            }
            out[i] = static_cast<float>(v);
            m_pos = static_cast<size_t>(p - m_s.data());
        }
        return true;
    }

    bool expect(char c) {
        skipSpace();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool atEnd() {
        skipSpace();
        return m_pos == m_s.size();
    }

private:
    void skipSpace() {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t')) {
            ++m_pos;
        }
    }

    std::string_view m_s;
    size_t m_pos = 0;
};

bool readPair(const std::string& s, float* out) {
    BraceReader r(s);
    return r.expect('{') && r.numbers(out, 2) && r.expect('}') && r.atEnd();
}

bool readRect(const std::string& s, float* out) {
    BraceReader r(s);
    return r.expect('{') && r.expect('{') && r.numbers(out, 2) && r.expect('}') && r.expect(',') &&
           r.expect('{') && r.numbers(out + 2, 2) && r.expect('}') && r.expect('}') && r.atEnd();
}

struct FrameReader {
    const std::string& file;
    const std::string& name;
    const Value& dict;
    LoadError error;

    bool fail(const std::string& message) {
        error = LoadError{file, 0, "frame '" + name + "': " + message};
        return false;
    }

    bool number(const char* key, float& out) {
        const Value& v = dict[key];
        auto r = v.toReal();
        if (v.isNull()) {
            return fail(std::string("missing \"") + key + "\"");
        }
        if (!r || !std::isfinite(*r) || std::fabs(*r) > 1e9) {
            return fail(std::string("\"") + key + "\" is not a number");
        }
        out = static_cast<float>(*r);
        return true;
    }

    bool pair(const char* key, float* out) {
        const Value& v = dict[key];
        if (v.isNull()) {
            return fail(std::string("missing \"") + key + "\"");
        }
        if (!v.isString() || !readPair(v.toString(), out)) {
            return fail(std::string("\"") + key + "\" is not of the form {x,y}: '" + v.toString() +
                        "'");
        }
        return true;
    }

    bool rect(const char* key, Rect& out) {
        const Value& v = dict[key];
        float f[4];
        if (v.isNull()) {
            return fail(std::string("missing \"") + key + "\"");
        }
        if (!v.isString() || !readRect(v.toString(), f)) {
            return fail(std::string("\"") + key + "\" is not of the form {{x,y},{w,h}}: '" +
                        v.toString() + "'");
        }
        out = Rect(f[0], f[1], f[2], f[3]);
        return true;
    }

    bool flag(const char* key, bool& out) {
        const Value& v = dict[key];
        if (v.isNull()) {
            out = false;
            return true;
        }
        auto b = v.toBool();
        if (!b) {
            return fail(std::string("\"") + key + "\" is not a boolean");
        }
        out = *b;
        return true;
    }

    bool read(int format, AtlasFrame& f) {
        f.name = name;
        float p[2];
        switch (format) {
            case 0: {
                float w = 0, h = 0;
                if (!number("x", f.rect.origin.x) || !number("y", f.rect.origin.y) ||
                    !number("width", w) || !number("height", h) || !number("offsetX", f.offset.x) ||
                    !number("offsetY", f.offset.y) ||
                    !number("originalWidth", f.sourceSize.width) ||
                    !number("originalHeight", f.sourceSize.height)) {
                    return false;
                }
                f.rect.size = Size(w, h);
                // Old Zwoptex files store negative original sizes; the size is what counts.
                f.sourceSize = Size(std::fabs(f.sourceSize.width), std::fabs(f.sourceSize.height));
                break;
            }
            case 1:
            case 2:
                if (!rect("frame", f.rect) || !pair("offset", p)) {
                    return false;
                }
                f.offset = Vec2(p[0], p[1]);
                if (!pair("sourceSize", p)) {
                    return false;
                }
                f.sourceSize = Size(p[0], p[1]);
                if (format == 2 && !flag("rotated", f.rotated)) {
                    return false;
                }
                break;
            case 3:
                if (!rect("textureRect", f.rect) || !pair("spriteOffset", p)) {
                    return false;
                }
                f.offset = Vec2(p[0], p[1]);
                if (!pair("spriteSourceSize", p)) {
                    return false;
                }
                f.sourceSize = Size(p[0], p[1]);
                if (!flag("textureRotated", f.rotated)) {
                    return false;
                }
                break;
        }
        if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width < 0 ||
            f.rect.size.height < 0) {
            return fail("negative position or size in the texture");
        }
        return true;
    }
};

}  // namespace

Result<SpriteAtlas> SpriteAtlas::fromValue(const Value& root, const std::string& file) {
    if (!root.isMap()) {
        return LoadError{file, 0, "atlas root is not a dictionary"};
    }
    const Value& frames = root["frames"];
    if (!frames.isMap()) {
        return LoadError{file, 0,
                         frames.isNull() ? "no \"frames\" dictionary (not a sprite atlas)"
                                         : "\"frames\" is not a dictionary"};
    }
    SpriteAtlas atlas;
    const Value& meta = root["metadata"];
    if (!meta.isNull() && !meta.isMap()) {
        return LoadError{file, 0, "\"metadata\" is not a dictionary"};
    }
    if (meta.has("format")) {
        auto format = meta["format"].toInteger();
        if (!format || *format < 0 || *format > 3) {
            return LoadError{file, 0,
                             "unsupported atlas format '" + meta["format"].toString() +
                                 "' (formats 0 to 3 are read)"};
        }
        atlas.format = static_cast<int>(*format);
    }
    for (const char* key : {"realTextureFileName", "textureFileName"}) {
        if (meta[key].isString() && !meta[key].toString().empty()) {
            atlas.textureName = meta[key].toString();
            break;
        }
    }

    for (const auto& [name, dict] : frames.asMap()) {
        if (!dict.isMap()) {
            return LoadError{file, 0, "frame '" + name + "' is not a dictionary"};
        }
        FrameReader reader{file, name, dict, {}};
        AtlasFrame frame;
        if (!reader.read(atlas.format, frame)) {
            return reader.error;
        }
        atlas.frames.push_back(frame);
        if (atlas.format == 3 && dict["aliases"].isArray()) {
            for (const Value& alias : dict["aliases"].asArray()) {
                if (!alias.isString()) {
                    return LoadError{file, 0, "frame '" + name + "': an alias is not a string"};
                }
                AtlasFrame copy = frame;
                copy.name = alias.toString();
                atlas.frames.push_back(copy);
            }
        }
    }
    std::stable_sort(atlas.frames.begin(), atlas.frames.end(),
                     [](const AtlasFrame& a, const AtlasFrame& b) { return a.name < b.name; });
    for (size_t i = 1; i < atlas.frames.size(); ++i) {
        if (atlas.frames[i].name == atlas.frames[i - 1].name) {
            return LoadError{file, 0, "frame name '" + atlas.frames[i].name + "' appears twice"};
        }
    }
    return atlas;
}

Result<SpriteAtlas> SpriteAtlas::parse(std::string_view data, const std::string& file) {
    auto plist = PropertyList::parse(data, file);
    if (!plist.ok()) {
        return plist.error();
    }
    return fromValue(plist.value(), file);
}

Result<SpriteAtlas> SpriteAtlas::readFile(const std::filesystem::path& path) {
    auto plist = PropertyList::readFile(path);
    if (!plist.ok()) {
        return plist.error();
    }
    return fromValue(plist.value(), path.string());
}

}  // namespace ld
