#pragma once

#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/tilemap/TMXTiledMap.h"

/// The shape a tile map must have for the game to read it: 20 rows of 24 × 24 px tiles (the
/// probes count rows from the bottom of a 20-row map) and a tile layer "map" (the ground). The
/// game refuses a map that breaks one, as it refuses one whose tile ids name no tile, and
/// `lantern-tool map check` holds maps to these rules in the same words before its own rules
/// of fair play.
struct MapShape {
    int rows = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    bool hasTerrain = false;  // a tile layer named "map"

    struct Refusal {
        std::string rule;  // "size" or "layers"
        std::string message;
    };

    [[nodiscard]] static MapShape of(const ld::TmxMapInfo& map);
    /// Every rule the shape breaks, in the order above; empty when the game can play it.
    [[nodiscard]] std::vector<Refusal> refusals() const;

    /// Loads the map of level (or slot) id below the resource root and holds it to the
    /// rules: the map, or what keeps it from being played, naming its file and line
    /// ("map/00005.tmx:2: [layers] there is no tile layer \"map\"").
    [[nodiscard]] static ld::Result<ld::RefPtr<ld::TMXTiledMap>> loadPlayable(int id);
};
