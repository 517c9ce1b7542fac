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
#include "platform/formats/TmxXml.h"

namespace ld {
namespace {

using tmx::quoted;
using tmx::XMLElement;
using tmx::XmlFile;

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
        m_map.line = root->GetLineNum();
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
        if (!readData(data, static_cast<size_t>(layer.width) * layer.height, layer.tiles) ||
            !checkTileIds(data, layer)) {
            return false;
        }
        m_map.layers.push_back(std::move(layer));
        return true;
    }

    // How many tiles a tileset holds; 0 when its file does not tell.
    static int64_t tilesIn(const TmxTileset& ts) {
        if (ts.tileCount > 0) {
            return ts.tileCount;
        }
        if (!ts.tileImages.empty()) {
            return int64_t{ts.tileImages.rbegin()->first} + 1;
        }
        if (ts.columns > 0 && ts.imageHeight > 0) {
            int64_t rows = (int64_t{ts.imageHeight} - 2 * ts.margin + ts.spacing) /
                           (int64_t{ts.tileHeight} + ts.spacing);
            return ts.columns * std::max<int64_t>(rows, 0);
        }
        return 0;
    }

    // The line a cell of the layer's data is written on.
    static int lineOfCell(const XMLElement* data, size_t index) {
        std::string_view encoding = data->Attribute("encoding") ? data->Attribute("encoding") : "";
        if (encoding.empty()) {
            const XMLElement* t = data->FirstChildElement("tile");
            for (size_t i = 0; t && i < index; ++i) {
                t = t->NextSiblingElement("tile");
            }
            return t ? t->GetLineNum() : data->GetLineNum();
        }
        int line = data->GetLineNum();
        if (encoding == "csv" && data->GetText()) {
            size_t commas = 0;
            for (const char* c = data->GetText(); *c && commas < index; ++c) {
                commas += *c == ',';
                line += *c == '\n';
            }
        }
        return line;
    }

    // A tile id that names no tile would draw a corner of nothing and read no properties:
    // the map is refused rather than played with holes.
    bool checkTileIds(const XMLElement* data, const TmxLayer& layer) {
        for (size_t i = 0; i < layer.tiles.size(); ++i) {
            uint32_t gid = layer.tiles[i] & ~kTmxFlipMask;
            if (gid == 0) {
                continue;
            }
            const TmxTileset* ts = m_map.tilesetForGid(gid);
            int64_t count = ts ? tilesIn(*ts) : 0;
            if (ts && (count == 0 || gid - ts->firstGid < count)) {
                continue;
            }
            std::string held = "the map has no tileset";
            if (!m_map.tilesets.empty()) {
                const TmxTileset& last = m_map.tilesets.back();
                held =
                    "its tilesets hold ids from " + std::to_string(m_map.tilesets.front().firstGid);
                if (tilesIn(last) > 0) {
                    held += " to " + std::to_string(last.firstGid + tilesIn(last) - 1);
                }
            }
            const int columns = std::max(layer.width, 1);
            return m_file.fail(lineOfCell(data, i),
                               "layer " + quoted(layer.name.c_str()) + ": tile id " +
                                   std::to_string(layer.tiles[i]) + " at column " +
                                   std::to_string(i % columns) + ", row " +
                                   std::to_string(i / columns) + " names no tile (" + held + ")");
        }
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
