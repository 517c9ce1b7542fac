#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/formats/TmxData.h"
#include "platform/formats/TmxMap.h"

namespace ld {
namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// Far above any level of the game, low enough that a hostile header cannot make us
// allocate gigabytes.
constexpr int64_t kMaxCells = int64_t{1} << 22;

Result<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return LoadError{path, 0, "cannot open file"};
    }
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        return LoadError{path, 0, "cannot read file"};
    }
    return s.str();
}

std::string resolve(const std::string& base, const std::string& relative) {
    std::filesystem::path p(relative);
    if (p.is_absolute()) {
        return p.lexically_normal().string();
    }
    return (std::filesystem::path(base).parent_path() / p).lexically_normal().string();
}

std::string xmlErrorText(const XMLDocument& doc, std::string_view text) {
    if (doc.ErrorID() == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) {
        return "the file is empty";
    }
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos || text[end] != '>') {
        return "the file ends in the middle of the XML: it is truncated";
    }
    switch (doc.ErrorID()) {
        case tinyxml2::XML_ERROR_PARSING:
        case tinyxml2::XML_ERROR_PARSING_ELEMENT:
            return "an element opened here is never closed (is the file truncated?)";
        case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
            return "malformed XML: a closing tag does not match the element opened here";
        case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
            return "malformed attribute";
        default:
            return std::string("malformed XML (") + doc.ErrorName() + ")";
    }
}

std::string quoted(const char* s) {
    return std::string("'") + (s ? s : "") + "'";
}

// Reads one file's XML. Errors carry that file's name; `line` is the element being read.
class XmlFile {
public:
    explicit XmlFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    const XMLElement* open(std::string_view text, const char* rootName) {
        m_doc.Parse(text.data(), text.size());
        if (m_doc.Error()) {
            fail(m_doc.ErrorLineNum(), xmlErrorText(m_doc, text));
            return nullptr;
        }
        const XMLElement* root = m_doc.RootElement();
        if (!root || std::strcmp(root->Name(), rootName) != 0) {
            fail(root ? root->GetLineNum() : 0, std::string("the root element is ") +
                                                    (root ? quoted(root->Name()) : "missing") +
                                                    ", expected <" + rootName + ">");
            return nullptr;
        }
        return root;
    }

    bool fail(int line, std::string message) {
        if (!error) {
            error = LoadError{m_path, line, std::move(message)};
        }
        return false;
    }
    bool fail(const XMLElement* e, std::string message) {
        return fail(e->GetLineNum(), std::move(message));
    }

    // Attribute readers: a missing optional attribute leaves `out` as it is.
    bool integer(const XMLElement* e, const char* name, int64_t& out, bool required, int64_t min,
                 int64_t max) {
        const char* s = e->Attribute(name);
        if (!s) {
            return !required || fail(e, std::string("<") + e->Name() + "> lacks '" + name + "'");
        }
        int64_t v = 0;
        const char* end = s + std::strlen(s);
        auto [p, ec] = std::from_chars(s, end, v);
        if (ec != std::errc() || p != end || p == s || v < min || v > max) {
            return fail(e, std::string("'") + name + "' of <" + e->Name() + "> is " + quoted(s) +
                               ", expected a whole number from " + std::to_string(min) + " to " +
                               std::to_string(max));
        }
        out = v;
        return true;
    }
    bool integer(const XMLElement* e, const char* name, int& out, bool required, int min = 0,
                 int max = 1 << 30) {
        int64_t v = out;
        bool ok = integer(e, name, v, required, min, max);
        out = static_cast<int>(v);
        return ok;
    }
    bool real(const XMLElement* e, const char* name, double& out) {
        const char* s = e->Attribute(name);
        if (!s) {
            return true;
        }
        double v = 0;
        const char* end = s + std::strlen(s);
        auto [p, ec] = std::from_chars(s, end, v);
        if (ec != std::errc() || p != end || p == s || !std::isfinite(v)) {
            return fail(e, std::string("'") + name + "' of <" + e->Name() + "> is " + quoted(s) +
                               ", expected a number");
        }
        out = v;
        return true;
    }

    // A <properties> child of `parent`, if any, into `out`.
    bool properties(const XMLElement* parent, ValueMap& out, int depth = 0) {
        const XMLElement* props = parent->FirstChildElement("properties");
        if (!props) {
            return true;
        }
        if (depth > 16) {
            return fail(props, "properties nested too deeply");
        }
        for (const XMLElement* p = props->FirstChildElement("property"); p;
             p = p->NextSiblingElement("property")) {
            const char* name = p->Attribute("name");
            if (!name) {
                return fail(p, "<property> lacks 'name'");
            }
            std::optional<Value> v = property(p, depth);
            if (!v) {
                return false;
            }
            out[name] = std::move(*v);
        }
        return true;
    }

    std::optional<LoadError> error;

private:
    std::optional<Value> property(const XMLElement* p, int depth) {
        std::string type = p->Attribute("type") ? p->Attribute("type") : "string";
        if (type == "class") {
            ValueMap members;
            if (!properties(p, members, depth + 1)) {
                return std::nullopt;
            }
            return Value(std::move(members));
        }
        // Multi-line strings are written as the element's text instead of 'value'.
        const char* raw = p->Attribute("value");
        if (!raw) {
            raw = p->GetText() ? p->GetText() : "";
        }
        std::string text = raw;
        auto bad = [&](const char* expected) -> std::optional<Value> {
            fail(p, "property " + quoted(p->Attribute("name")) + " has " + type + " value " +
                        quoted(raw) + ", expected " + expected);
            return std::nullopt;
        };
        const char* end = raw + text.size();
        if (type == "int" || type == "object") {
            int64_t v = 0;
            auto [q, ec] = std::from_chars(raw, end, v);
            if (ec != std::errc() || q != end || q == raw) {
                return bad("a whole number");
            }
            return Value(v);
        }
        if (type == "float") {
            double v = 0;
            auto [q, ec] = std::from_chars(raw, end, v);
            if (ec != std::errc() || q != end || q == raw || !std::isfinite(v)) {
                return bad("a number");
            }
            return Value(v);
        }
        if (type == "bool") {
            if (text == "true" || text == "1") {
                return Value(true);
            }
            if (text == "false" || text == "0") {
                return Value(false);
            }
            return bad("true or false");
        }
        // string, color ("#AARRGGBB"), file (as written) and any newer type stay text.
        return Value(std::move(text));
    }

    std::string m_path;
    XMLDocument m_doc;
};

class MapReader {
public:
    MapReader(const std::string& path, const TmxParser::TilesetReader& readTileset)
        : m_file(path), m_readTileset(readTileset) {}

    Result<TmxMapInfo> run(std::string_view text) {
        if (!readMap(text)) {
            return *m_file.error;
        }
        return std::move(m_map);
    }

private:
    bool readMap(std::string_view text) {
        const XMLElement* root = m_file.open(text, "map");
        if (!root) {
            return false;
        }
        m_map.file = m_file.path();
        const char* orientation = root->Attribute("orientation");
        if (orientation && std::strcmp(orientation, "orthogonal") != 0) {
            return m_file.fail(
                root, "only orthogonal maps are supported, this one is " + quoted(orientation));
        }
        if (root->BoolAttribute("infinite", false)) {
            return m_file.fail(root,
                               "infinite maps are not supported; turn off 'Infinite' "
                               "in the map's properties");
        }
        if (!m_file.integer(root, "width", m_map.width, true, 1) ||
            !m_file.integer(root, "height", m_map.height, true, 1) ||
            !m_file.integer(root, "tilewidth", m_map.tileWidth, true, 1, 1 << 16) ||
            !m_file.integer(root, "tileheight", m_map.tileHeight, true, 1, 1 << 16)) {
            return false;
        }
        if (int64_t{m_map.width} * m_map.height > kMaxCells) {
            return m_file.fail(root, "the map is too large (" + std::to_string(m_map.width) +
                                         " x " + std::to_string(m_map.height) + " tiles)");
        }
        if (!m_file.properties(root, m_map.properties)) {
            return false;
        }
        for (const XMLElement* e = root->FirstChildElement("tileset"); e;
             e = e->NextSiblingElement("tileset")) {
            if (!readTileset(e)) {
                return false;
            }
        }
        std::stable_sort(
            m_map.tilesets.begin(), m_map.tilesets.end(),
            [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
        indexTileProperties();
        return readLayers(root, 0);
    }

    bool readTileset(const XMLElement* e) {
        TmxTileset ts;
        int64_t firstGid = 0;
        if (!m_file.integer(e, "firstgid", firstGid, true, 1, ~kTmxFlipMask)) {
            return false;
        }
        ts.firstGid = static_cast<uint32_t>(firstGid);
        const char* source = e->Attribute("source");
        if (!source) {
            if (!readTilesetBody(m_file, e, ts)) {
                return false;
            }
            m_map.tilesets.push_back(std::move(ts));
            return true;
        }
        ts.source = source;
        std::string path = resolve(m_file.path(), source);
        Result<std::string> text = m_readTileset ? m_readTileset(path) : readFile(path);
        if (!text) {
            return m_file.fail(e, "cannot read tileset " + quoted(source) + " (" + path +
                                      "): " + text.error().message);
        }
        XmlFile tsx(path);
        const XMLElement* root = tsx.open(text.value(), "tileset");
        if (!root || !readTilesetBody(tsx, root, ts)) {
            m_file.error = tsx.error;
            return false;
        }
        m_map.tilesets.push_back(std::move(ts));
        return true;
    }

    // The part of a tileset that is the same embedded or in a .tsx; image paths are
    // relative to the file that holds them.
    static bool readTilesetBody(XmlFile& f, const XMLElement* e, TmxTileset& ts) {
        ts.name = e->Attribute("name") ? e->Attribute("name") : "";
        if (!f.integer(e, "tilewidth", ts.tileWidth, true, 1, 1 << 16) ||
            !f.integer(e, "tileheight", ts.tileHeight, true, 1, 1 << 16) ||
            !f.integer(e, "spacing", ts.spacing, false, 0, 1 << 16) ||
            !f.integer(e, "margin", ts.margin, false, 0, 1 << 16) ||
            !f.integer(e, "tilecount", ts.tileCount, false, 0) ||
            !f.integer(e, "columns", ts.columns, false, 0)) {
            return false;
        }
        if (const XMLElement* off = e->FirstChildElement("tileoffset")) {
            double x = 0, y = 0;
            if (!f.real(off, "x", x) || !f.real(off, "y", y)) {
                return false;
            }
            ts.tileOffset = {static_cast<float>(x), static_cast<float>(y)};
        }
        if (const XMLElement* img = e->FirstChildElement("image")) {
            ts.image = img->Attribute("source") ? img->Attribute("source") : "";
            ts.imagePath = ts.image.empty() ? "" : resolve(f.path(), ts.image);
            if (!f.integer(img, "width", ts.imageWidth, false) ||
                !f.integer(img, "height", ts.imageHeight, false)) {
                return false;
            }
        }
        if (ts.columns == 0 && ts.imageWidth > 0) {
            ts.columns = std::max(
                1, (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
        }
        int64_t maxLocal = ~kTmxFlipMask - ts.firstGid;
        for (const XMLElement* t = e->FirstChildElement("tile"); t;
             t = t->NextSiblingElement("tile")) {
            int64_t id = 0;
            if (!f.integer(t, "id", id, true, 0, maxLocal)) {
                return false;
            }
            ValueMap props;
            if (!f.properties(t, props)) {
                return false;
            }
            if (!props.empty()) {
                ts.tileProperties[static_cast<int>(id)] = std::move(props);
            }
            if (const XMLElement* img = t->FirstChildElement("image")) {
                if (const char* src = img->Attribute("source")) {
                    ts.tileImages[static_cast<int>(id)] = resolve(f.path(), src);
                }
            }
        }
        return true;
    }

    void indexTileProperties() {
        for (const TmxTileset& ts : m_map.tilesets) {
            for (const auto& [local, props] : ts.tileProperties) {
                uint32_t gid = ts.firstGid + static_cast<uint32_t>(local);
                // Overlapping tilesets: the id belongs where tilesetForGid says it does.
                if (m_map.tilesetForGid(gid) == &ts) {
                    m_map.gidProperties[gid] = Value(props);
                }
            }
        }
    }

    bool readLayers(const XMLElement* parent, int depth) {
        if (depth > 16) {
            return m_file.fail(parent, "layer groups nested too deeply");
        }
        for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
            std::string_view kind = e->Name();
            bool ok = true;
            if (kind == "layer") {
                ok = readTileLayer(e);
            } else if (kind == "objectgroup") {
                ok = readObjectGroup(e);
            } else if (kind == "group") {
                // Groups only organise the editor's view; their layers count as the map's.
                ok = readLayers(e, depth + 1);
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    }

    bool readTileLayer(const XMLElement* e) {
        TmxLayer layer;
        layer.name = e->Attribute("name") ? e->Attribute("name") : "";
        layer.width = m_map.width;
        layer.height = m_map.height;
        double opacity = 1, ox = 0, oy = 0;
        if (!m_file.integer(e, "width", layer.width, false, 1) ||
            !m_file.integer(e, "height", layer.height, false, 1) ||
            !m_file.real(e, "opacity", opacity) || !m_file.real(e, "offsetx", ox) ||
            !m_file.real(e, "offsety", oy) || !m_file.properties(e, layer.properties)) {
            return false;
        }
        if (int64_t{layer.width} * layer.height > kMaxCells) {
            return m_file.fail(e, "layer " + quoted(layer.name.c_str()) + " is too large");
        }
        layer.visible = e->IntAttribute("visible", 1) != 0;
        layer.opacity = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
        layer.offset = {static_cast<float>(ox), static_cast<float>(oy)};
        const XMLElement* data = e->FirstChildElement("data");
        if (!data) {
            return m_file.fail(e, "layer " + quoted(layer.name.c_str()) + " has no <data>");
        }
        if (!readData(data, static_cast<size_t>(layer.width) * layer.height, layer.tiles)) {
            return false;
        }
        m_map.layers.push_back(std::move(layer));
        return true;
    }

    bool readData(const XMLElement* data, size_t count, std::vector<uint32_t>& tiles) {
        if (data->FirstChildElement("chunk")) {
            return m_file.fail(data, "infinite maps are not supported (the layer has chunks)");
        }
        std::string encoding = data->Attribute("encoding") ? data->Attribute("encoding") : "";
        std::string compression =
            data->Attribute("compression") ? data->Attribute("compression") : "";
        std::string_view text = data->GetText() ? data->GetText() : "";
        std::string message;
        if (encoding.empty()) {
            if (!compression.empty()) {
                return m_file.fail(
                    data, "compression " + quoted(compression.c_str()) + " needs base64 encoding");
            }
            return readTileElements(data, count, tiles);
        }
        if (encoding == "csv") {
            if (!compression.empty()) {
                return m_file.fail(
                    data, "compression " + quoted(compression.c_str()) + " needs base64 encoding");
            }
            message = tmx::decodeCsv(text, count, tiles);
        } else if (encoding == "base64") {
            std::string bytes;
            message = tmx::decodeBase64(text, bytes);
            if (message.empty() && !compression.empty()) {
                if (compression == "zstd") {
                    return m_file.fail(data,
                                       "zstd compression is not supported; save the map "
                                       "with zlib or gzip compression");
                }
                if (compression != "zlib" && compression != "gzip") {
                    return m_file.fail(data, "unknown compression " + quoted(compression.c_str()));
                }
                std::string raw;
                message = tmx::inflate(bytes, compression == "gzip", count * 4, raw);
                bytes = std::move(raw);
            }
            if (message.empty()) {
                message = tmx::unpackIds(bytes, count, tiles);
            }
        } else {
            return m_file.fail(data, "unknown encoding " + quoted(encoding.c_str()));
        }
        return message.empty() || m_file.fail(data, message);
    }

    bool readTileElements(const XMLElement* data, size_t count, std::vector<uint32_t>& tiles) {
        tiles.clear();
        tiles.reserve(count);
        for (const XMLElement* t = data->FirstChildElement("tile"); t;
             t = t->NextSiblingElement("tile")) {
            if (tiles.size() == count) {
                return m_file.fail(t, "layer data holds more tiles than the " +
                                          std::to_string(count) + " of the layer");
            }
            int64_t gid = 0;
            if (!m_file.integer(t, "gid", gid, false, 0, UINT32_MAX)) {
                return false;
            }
            tiles.push_back(static_cast<uint32_t>(gid));
        }
        if (tiles.size() != count) {
            return m_file.fail(data, "layer data holds " + std::to_string(tiles.size()) +
                                         " tiles, the layer has " + std::to_string(count));
        }
        return true;
    }

    bool readObjectGroup(const XMLElement* e) {
        TmxObjectGroup group;
        group.name = e->Attribute("name") ? e->Attribute("name") : "";
        if (!m_file.properties(e, group.properties)) {
            return false;
        }
        const double mapHeight = static_cast<double>(m_map.height) * m_map.tileHeight;
        for (const XMLElement* o = e->FirstChildElement("object"); o;
             o = o->NextSiblingElement("object")) {
            if (o->Attribute("template")) {
                return m_file.fail(o,
                                   "object templates are not supported; detach the object "
                                   "from its template");
            }
            TmxObject obj;
            int64_t gid = 0;
            if (!m_file.integer(o, "id", obj.id, false, 0, INT32_MAX) ||
                !m_file.integer(o, "gid", gid, false, 0, UINT32_MAX) ||
                !m_file.real(o, "x", obj.x) || !m_file.real(o, "y", obj.y)) {
                return false;
            }
            obj.gid = static_cast<uint32_t>(gid) & ~kTmxFlipMask;
            obj.flipBits = static_cast<uint32_t>(gid) & kTmxFlipMask;
            // A tile object without a size is drawn at its tile's size.
            if (const TmxTileset* ts = obj.gid ? m_map.tilesetForGid(obj.gid) : nullptr) {
                obj.width = ts->tileWidth;
                obj.height = ts->tileHeight;
            }
            if (!m_file.real(o, "width", obj.width) || !m_file.real(o, "height", obj.height) ||
                !m_file.properties(o, obj.properties)) {
                return false;
            }
            obj.name = o->Attribute("name") ? o->Attribute("name") : "";
            // Tiled 1.9 renamed 'type' to 'class'.
            const char* type = o->Attribute("type") ? o->Attribute("type") : o->Attribute("class");
            obj.type = type ? type : "";
            // A tile object's y is already its bottom edge; other objects' is their top.
            obj.y = mapHeight - obj.y - (obj.gid ? 0 : obj.height);
            group.objects.push_back(gameView(obj));
            group.records.push_back(std::move(obj));
        }
        m_map.objectGroups.push_back(std::move(group));
        return true;
    }

    static ValueMap gameView(const TmxObject& o) {
        ValueMap v{{"id", Value(o.id)},        {"name", Value(o.name)}, {"type", Value(o.type)},
                   {"x", Value(o.x)},          {"y", Value(o.y)},       {"width", Value(o.width)},
                   {"height", Value(o.height)}};
        if (o.gid) {
            v["gid"] = Value(static_cast<int64_t>(o.gid));
        }
        for (const auto& [k, val] : o.properties) {
            v[k] = val;
        }
        return v;
    }

    XmlFile m_file;
    const TmxParser::TilesetReader& m_readTileset;
    TmxMapInfo m_map;
};

}  // namespace

Result<TmxMapInfo> TmxParser::loadFile(const std::string& path) {
    Result<std::string> text = readFile(path);
    if (!text) {
        return text.error();
    }
    return parse(text.value(), path);
}

Result<TmxMapInfo> TmxParser::parse(std::string_view text, const std::string& path,
                                    const TilesetReader& readTileset) {
    return MapReader(path, readTileset).run(text);
}

}  // namespace ld
