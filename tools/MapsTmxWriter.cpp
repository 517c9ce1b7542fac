#include "tools/MapsTmxWriter.h"

#include "platform/formats/XmlText.h"

namespace tool {

namespace {

std::string escape(const std::string& s) {
    return ld::xmlEscaped(s, true);
}

std::string attr(const char* name, int v) {
    return std::string(" ") + name + "=\"" + std::to_string(v) + "\"";
}

}  // namespace

std::string writeTmx(const MapsModel& map, const MapsTileset& tileset) {
    size_t objects = 0;
    for (const auto& name : map.groupOrder) {
        objects += map.groups.at(name).size();
    }
    int layerCount = static_cast<int>(map.layerOrder.size() + map.groupOrder.size());
    std::string o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    o += "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
         "renderorder=\"right-down\"";
    o += attr("width", map.width) + attr("height", map.height) + attr("tilewidth", map.tileWidth) +
         attr("tileheight", map.tileHeight) + " infinite=\"0\"" +
         attr("nextlayerid", layerCount + 1) + attr("nextobjectid", static_cast<int>(objects) + 1) +
         ">\n";
    if (!map.title.empty()) {
        o += " <properties>\n  <property name=\"title\" value=\"" + escape(map.title) +
             "\"/>\n </properties>\n";
    }
    o += " <tileset firstgid=\"1\" name=\"" + escape(tileset.name) + "\"" +
         attr("tilewidth", tileset.tileSize) + attr("tileheight", tileset.tileSize) +
         attr("tilecount", tileset.columns() * (tileset.imageHeight / tileset.tileSize)) +
         attr("columns", tileset.columns()) + ">\n";
    o += "  <image source=\"" + escape(tileset.image) + "\"" + attr("width", tileset.imageWidth) +
         attr("height", tileset.imageHeight) + "/>\n";
    for (const MapsTile& t : tileset.tiles) {
        o += "  <tile" + attr("id", t.localId) + ">\n   <properties>\n";
        o += "    <property name=\"key\" type=\"int\"" + attr("value", t.key) + "/>\n";
        o += "   </properties>\n  </tile>\n";
    }
    o += " </tileset>\n";

    int nextId = 1;
    for (const auto& name : map.layerOrder) {
        const auto& gids = map.layers.at(name);
        o += " <layer" + attr("id", nextId++) + " name=\"" + escape(name) + "\"" +
             attr("width", map.width) + attr("height", map.height) + ">\n";
        o += "  <data encoding=\"csv\">\n";
        for (int r = 0; r < map.height; ++r) {
            for (int c = 0; c < map.width; ++c) {
                o += std::to_string(gids[static_cast<size_t>(r * map.width + c)]);
                if (c + 1 < map.width || r + 1 < map.height) {
                    o += ',';
                }
            }
            o += '\n';
        }
        o += "</data>\n </layer>\n";
    }

    // Tiled's y is the top edge, counted down; the game's is the bottom edge, counted up.
    int mapHeight = map.height * map.tileHeight;
    int objectId = 1;
    for (const auto& name : map.groupOrder) {
        const auto& list = map.groups.at(name);
        o += " <objectgroup" + attr("id", nextId++) + " name=\"" + escape(name) + "\"";
        if (list.empty()) {
            o += "/>\n";
            continue;
        }
        o += ">\n";
        for (const MapsObject& obj : list) {
            o += "  <object" + attr("id", objectId++) + attr("x", obj.x) +
                 attr("y", mapHeight - obj.y - map.tileHeight) + attr("width", map.tileWidth) +
                 attr("height", map.tileHeight) + ">\n   <properties>\n";
            o += "    <property name=\"id\" type=\"int\"" + attr("value", obj.id) + "/>\n";
            o += "   </properties>\n  </object>\n";
        }
        o += " </objectgroup>\n";
    }
    o += "</map>\n";
    return o;
}

}  // namespace tool
