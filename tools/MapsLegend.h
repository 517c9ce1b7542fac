#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace tool {

/// One tile of the shared tileset: its local id (global id = local id + 1 in every map),
/// its "key" and a short name the legend refers to.
struct MapsTile {
    int localId = 0;
    int key = 0;
    std::string name;
    std::string look;  // what the picture should show there
};

struct MapsTileset {
    std::string name = "tiles";
    std::string image;  // relative to the built maps
    int imageWidth = 0;
    int imageHeight = 0;
    int tileSize = 24;
    std::vector<MapsTile> tiles;

    [[nodiscard]] int columns() const { return imageWidth / tileSize; }
    /// Global id of the named tile, or 0.
    [[nodiscard]] int gidOf(const std::string& name) const;
};

/// What a character of a source grid stands for.
struct MapsGlyph {
    enum class Kind { Air, Tile, Stack, Row, Sky, Enemy, Item, Revive };
    Kind kind = Kind::Air;
    // Tile: {tile}; Stack: {top, fill}; Row and Sky: {left, middle, right, single[, fringe]}.
    std::vector<int> gids;
    int value = 0;  // enemy code or item kind
};

struct MapsLegend {
    std::map<char, MapsGlyph> glyphs;
};

/// tileset.txt: "image FILE WIDTH HEIGHT" and "tile LOCALID KEY NAME LOOK...", ";" comments.
ld::Result<MapsTileset> parseTileset(const std::string& text, const std::string& file);
/// legend.txt: "CHAR KIND ARGS...", ";" comments; tile names resolve through the tileset.
ld::Result<MapsLegend> parseLegend(const std::string& text, const std::string& file,
                                   const MapsTileset& tileset);

/// Splits text into lines without their line ends.
std::vector<std::string> splitLines(const std::string& text);
/// Splits a line at runs of blanks.
std::vector<std::string> splitWords(const std::string& line);

}  // namespace tool
