/*
 * Fuzzes the tile map path from text to nodes: the input is split into a map and a tileset text,
 * parsed, turned into a TMXTiledMap, and then queried for tiles, properties, tile rectangles and
 * objects. Input the parser refuses ends the run early.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/formats/TmxMap.h"
#include "platform/tilemap/TMXTiledMap.h"

// The input is a map; whatever follows its first NUL byte is the text of every external
// tileset it names, so tileset files get fuzzed as well.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t nul = input.find('\0');
    // Without a NUL, nul is npos, so the map takes the whole input and the tileset text is empty.
    std::string_view map = input.substr(0, nul);
    std::string tileset(nul == std::string_view::npos ? std::string_view() : input.substr(nul + 1));
    auto readTileset = [&](const std::string&) -> ld::Result<std::string> { return tileset; };

    ld::Result<ld::TmxMapInfo> parsed = ld::TmxParser::parse(map, "/fuzz/map.tmx", readTileset);
    if (!parsed) {
        return 0;
    }
    // The tiled map and the tileset and object look-ups below work from this one parsed result.
    auto info = std::make_shared<const ld::TmxMapInfo>(std::move(parsed.value()));
    ld::RefPtr<ld::TMXTiledMap> tiled = ld::TMXTiledMap::create(info);
    uint64_t sum = 0;
    for (const auto& layer : tiled->getLayers()) {
        const ld::TmxLayer& d = layer->data();
        // Starts one row before the layer and runs up to one past its end, to test out-of-range
        // cells, but stops at 7 so that a huge declared size stays quick. A height of 3 gives rows
        // -1 to 3; a height of 100 gives -1 to 7.
        for (int r = -1; r <= d.height && r < 8; ++r) {
            for (int c = -1; c <= d.width && c < 8; ++c) {
                if (ld::Node* cell = layer->getTileAt(c, r)) {
                    cell->setVisible((c + r) % 2 == 0);
                }
                // Integers only: Value's real-to-integer reading does not bound its input yet.
                const ld::Value& key = tiled->getPropertiesForGID(layer->getTileGIDAt(c, r))["key"];
                if (key.type() == ld::Value::Type::Integer) {
                    sum += static_cast<uint64_t>(key.intOr(0));
                }
            }
        }
        layer->forEachShownTile(0, 0, 8, 8, [&](int c, int r, uint32_t gid, uint32_t flips) {
            sum += static_cast<uint64_t>(c + r) + gid + flips;
            if (const ld::TmxTileset* ts = info->tilesetForGid(gid)) {
                // tileRect takes an index within the tileset: gid 12 with a firstGid of 10 asks
                // for tile 2.
                sum += static_cast<uint64_t>(
                    ts->tileRect(static_cast<int>(gid - ts->firstGid)).size.width);
            }
        });
    }
    for (const auto& group : info->objectGroups) {
        for (const auto& o : group.objects) {
            sum += static_cast<uint64_t>(o.at("y").intOr(0));
        }
    }
    return sum == 1 ? 0 : 0;
}
