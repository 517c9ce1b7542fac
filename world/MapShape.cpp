#include "world/MapShape.h"

#include "platform/core/Log.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "world/CustomMap.h"

MapShape MapShape::of(const ld::TmxMapInfo& map) {
    return {map.height, map.tileWidth, map.tileHeight, map.layer("map") != nullptr};
}

std::vector<MapShape::Refusal> MapShape::refusals() const {
    std::vector<Refusal> out;
    if (rows != CustomMap::kRows || tileWidth != CustomMap::kTileSize ||
        tileHeight != CustomMap::kTileSize) {
        out.push_back({"size", "the map is " + std::to_string(rows) + " rows of " +
                                   std::to_string(tileWidth) + " x " + std::to_string(tileHeight) +
                                   " px tiles; the game needs 20 rows of 24 x 24 px"});
    }
    if (!hasTerrain) {
        out.push_back({"layers", "there is no tile layer \"map\""});
    }
    return out;
}

ld::Result<ld::RefPtr<ld::TMXTiledMap>> MapShape::loadPlayable(int id) {
    const std::string name = CustomMap::mapFileName(id);
    ld::LoadError error;
    ld::RefPtr<ld::TMXTiledMap> map = ld::TMXTiledMap::createWithResource(name, &error);
    if (!map) {
        return error;
    }
    std::vector<Refusal> broken = of(map->getMapInfo()).refusals();
    if (!broken.empty()) {
        ld::LoadError refused{name, map->getMapInfo().line,
                              "[" + broken.front().rule + "] " + broken.front().message};
        ld::Log::error(refused.text());
        return refused;
    }
    return map;
}
