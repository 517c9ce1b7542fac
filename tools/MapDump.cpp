#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/formats/TmxMap.h"
#include "tools/Command.h"

namespace {

using ld::Value;
using ld::ValueMap;

// Just enough JSON for the map dump: objects one member per line, arrays of numbers on one
// line (a tile layer gets one line per row).
class JsonWriter {
public:
    std::string text;

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray(bool inlined) {
        open('[');
        m_inline.back() = inlined ? kInline : kBlock;
    }
    void endArray() { close(']'); }
    void key(const std::string& k) {
        separate();
        quote(k);
        text += ": ";
        m_afterKey = true;
    }
    // Starts a new line inside an inline array (between the rows of a layer).
    void lineBreak() { m_lineBreak = true; }

    void string(const std::string& s) {
        scalar();
        quote(s);
    }
    void quote(const std::string& s) {
        text += '"';
        for (unsigned char c : s) {
            switch (c) {
                case '"':
                    text += "\\\"";
                    break;
                case '\\':
                    text += "\\\\";
                    break;
                case '\n':
                    text += "\\n";
                    break;
                case '\r':
                    text += "\\r";
                    break;
                case '\t':
                    text += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        text += buf;
                    } else {
                        text += static_cast<char>(c);
                    }
            }
        }
        text += '"';
    }
    void number(double v) {
        scalar();
        if (!std::isfinite(v)) {
            text += "null";
            return;
        }
        char buf[32];
        auto [end, ec] = std::abs(v) < 9007199254740992.0 && v == std::trunc(v)
                             ? std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v))
                             : std::to_chars(buf, buf + sizeof buf, v);
        text.append(buf, end);
    }
    void integer(int64_t v) {
        scalar();
        text += std::to_string(v);
    }
    void boolean(bool b) {
        scalar();
        text += b ? "true" : "false";
    }
    void value(const Value& v) {
        switch (v.type()) {
            case Value::Type::Null:
                scalar();
                text += "null";
                break;
            case Value::Type::Bool:
                boolean(*v.toBool());
                break;
            case Value::Type::Integer:
                integer(*v.toInteger());
                break;
            case Value::Type::Real:
                number(*v.toReal());
                break;
            case Value::Type::String:
                string(v.toString());
                break;
            case Value::Type::Array:
                beginArray(false);
                for (const Value& e : v.asArray()) {
                    value(e);
                }
                endArray();
                break;
            case Value::Type::Map:
                map(v.asMap());
                break;
        }
    }
    void map(const ValueMap& m) {
        beginObject();
        for (const auto& [k, v] : m) {
            key(k);
            value(v);
        }
        endObject();
    }

private:
    void scalar() {
        if (!m_afterKey && !m_first.empty()) {
            separate();
        }
        m_afterKey = false;
    }
    void open(char c) {
        scalar();
        text += c;
        m_first.push_back(true);
        m_inline.push_back(kBlock);
    }
    void close(char c) {
        bool empty = m_first.back();
        Layout layout = m_inline.back();
        m_first.pop_back();
        m_inline.pop_back();
        if (!empty && layout != kInline) {
            newline();
        }
        text += c;
    }
    // Before each member or element: a comma after the first, then a new line (or a space,
    // inside an inline array).
    void separate() {
        if (!m_first.back()) {
            text += ',';
        }
        bool first = m_first.back();
        m_first.back() = false;
        if (m_inline.back() != kBlock) {
            if (m_lineBreak) {
                m_inline.back() = kInlineRows;
                newline();
            } else if (!first) {
                text += ' ';
            }
            m_lineBreak = false;
            return;
        }
        newline();
    }
    void newline() {
        text += '\n';
        text.append(2 * m_first.size(), ' ');
    }

    enum Layout { kBlock, kInline, kInlineRows };
    std::vector<bool> m_first;
    std::vector<Layout> m_inline;
    bool m_afterKey = false;
    bool m_lineBreak = false;
};

std::string dump(const ld::TmxMapInfo& map) {
    JsonWriter j;
    j.beginObject();
    j.key("width");
    j.integer(map.width);
    j.key("height");
    j.integer(map.height);
    j.key("tilewidth");
    j.integer(map.tileWidth);
    j.key("tileheight");
    j.integer(map.tileHeight);

    j.key("tilesets");
    j.beginArray(false);
    for (const ld::TmxTileset& ts : map.tilesets) {
        j.beginObject();
        j.key("firstgid");
        j.integer(ts.firstGid);
        j.key("name");
        j.string(ts.name);
        j.key("tilecount");
        j.integer(ts.tileCount);
        j.key("tiles");
        j.beginObject();
        for (const auto& [local, props] : ts.tileProperties) {
            j.key(std::to_string(local));
            j.map(props);
        }
        j.endObject();
        j.endObject();
    }
    j.endArray();

    j.key("layers");
    j.beginArray(false);
    for (const ld::TmxLayer& layer : map.layers) {
        j.beginObject();
        j.key("name");
        j.string(layer.name);
        j.key("width");
        j.integer(layer.width);
        j.key("height");
        j.integer(layer.height);
        j.key("gids");
        j.beginArray(true);
        for (int r = 0; r < layer.height; ++r) {
            j.lineBreak();
            for (int c = 0; c < layer.width; ++c) {
                j.integer(layer.gidAt(c, r));
            }
        }
        j.endArray();
        j.endObject();
    }
    j.endArray();

    j.key("objectgroups");
    j.beginArray(false);
    for (const ld::TmxObjectGroup& group : map.objectGroups) {
        j.beginObject();
        j.key("name");
        j.string(group.name);
        j.key("objects");
        j.beginArray(false);
        for (const ld::TmxObject& o : group.records) {
            j.beginObject();
            j.key("id");
            j.integer(o.id);
            j.key("name");
            j.string(o.name);
            j.key("type");
            j.string(o.type);
            j.key("x");
            j.number(o.x);
            j.key("y");
            j.number(o.y);
            j.key("width");
            j.number(o.width);
            j.key("height");
            j.number(o.height);
            j.key("properties");
            j.map(o.properties);
            j.endObject();
        }
        j.endArray();
        j.endObject();
    }
    j.endArray();
    j.endObject();
    return j.text + "\n";
}

int mapDump(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: lantern-tool map dump FILE\n");
        return 2;
    }
    ld::Result<ld::TmxMapInfo> map = ld::TmxParser::loadFile(args[0]);
    if (!map) {
        std::fprintf(stderr, "%s\n", map.error().text().c_str());
        return 1;
    }
    std::string out = dump(map.value());
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const tool::Registration kMapDump({"map", "dump", "FILE",
                                   "print a TMX map as JSON, object y counted up from the bottom",
                                   mapDump});

}  // namespace
