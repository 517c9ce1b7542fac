/*
 * Parses one TMX map and prints its size, tilesets, layers and object groups as JSON. mapDump()
 * checks the arguments and loads the file; dump() then walks the parsed map in its own order and
 * returns the whole text, so a map that fails to load prints only an error. Values are copied as
 * the parser gives them, with no conversion of coordinates here.
 */
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/JsonWriter.h"
#include "platform/formats/TmxMap.h"
#include "tools/Command.h"

namespace {

using ld::JsonWriter;

std::string dump(const ld::TmxMapInfo& map) {
    ld::JsonWriter j;
    j.beginObject();
    j.key("width");
    j.value(map.width);
    j.key("height");
    j.value(map.height);
    j.key("tilewidth");
    j.value(map.tileWidth);
    j.key("tileheight");
    j.value(map.tileHeight);

    j.key("tilesets");
    j.beginArray();
    for (const ld::TmxTileset& ts : map.tilesets) {
        j.beginObject();
        j.key("firstgid");
        j.value(static_cast<int64_t>(ts.firstGid));
        j.key("name");
        j.value(ts.name);
        j.key("tilecount");
        j.value(static_cast<int64_t>(ts.tileCount));
        j.key("tiles");
        j.beginObject();
        // Keys are tile ids local to the tileset, turned into text because JSON keys are strings.
        // A layer cell holds firstgid plus the local id: with firstgid 17, tile 3 appears there as
        // 20.
        for (const auto& [local, props] : ts.tileProperties) {
            j.key(std::to_string(local));
            j.value(ld::Value(props));
        }
        j.endObject();
        j.endObject();
    }
    j.endArray();

    j.key("layers");
    j.beginArray();
    for (const ld::TmxLayer& layer : map.layers) {
        j.beginObject();
        j.key("name");
        j.value(layer.name);
        j.key("width");
        j.value(layer.width);
        j.key("height");
        j.value(layer.height);
        j.key("gids");
        std::vector<int64_t> gids;
        // The cast comes first so that the product is computed in size_t and not in int.
        gids.reserve(static_cast<size_t>(layer.width) * layer.height);
        // Row by row, with the column as gidAt()'s first argument. numberRows() gets one flat list
        // and the row length, so this order must stay: a 3 x 2 layer gives the three cells of row
        // 0, then the three of row 1.
        for (int r = 0; r < layer.height; ++r) {
            for (int c = 0; c < layer.width; ++c) {
                gids.push_back(layer.gidAt(c, r));
            }
        }
        j.numberRows(gids, static_cast<size_t>(layer.width));
        j.endObject();
    }
    j.endArray();

    j.key("objectgroups");
    j.beginArray();
    for (const ld::TmxObjectGroup& group : map.objectGroups) {
        j.beginObject();
        j.key("name");
        j.value(group.name);
        j.key("objects");
        j.beginArray();
        for (const ld::TmxObject& o : group.records) {
            j.beginObject();
            j.key("id");
            j.value(static_cast<int64_t>(o.id));
            j.key("name");
            j.value(o.name);
            j.key("type");
            j.value(o.type);
            j.key("x");
            j.value(o.x);
            // Object positions go out unchanged; the upward y named in the help text is already in
            // the record.
            j.key("y");
            j.value(o.y);
            j.key("width");
            j.value(o.width);
            j.key("height");
            j.value(o.height);
            j.key("properties");
            // Wrapped in a Value so that the whole property map is written as one nested value.
            j.value(ld::Value(o.properties));
            j.endObject();
        }
        j.endArray();
        j.endObject();
    }
    j.endArray();
    j.endObject();
    return j.text();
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
    // Flushing here lets a write error on the remaining buffered text, such as a full disk, reach
    // the exit code.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const tool::Registration kMapDump({"map", "dump", "FILE",
                                   "print a TMX map as JSON, object y counted up from the bottom",
                                   mapDump});

}  // namespace
