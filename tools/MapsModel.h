#pragma once

#include <map>
#include <string>
#include <vector>

namespace tool {

/// One object of an "enemy", "item" or "revive" group, in the game's terms: map pixels
/// with y counted upwards to the object's bottom edge, and its "id" property.
struct MapsObject {
    int x = 0;
    int y = 0;
    int id = 0;
    int line = 0;  // source line, 0 when read from a TMX file
};

/// A tile map as the map tool sees it, whether it came from a source grid or from a built
/// TMX file. Layers hold global tile ids row by row from the top row.
struct MapsModel {
    std::string file;  // for messages
    int id = -1;       // map id from the file name (00007.tmx -> 7), -1 when unknown
    std::string title;
    int width = 0;  // tiles
    int height = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    std::map<std::string, std::vector<int>> layers;
    std::map<int, int> tileKeys;  // global id -> "key" (tiles without one are absent)
    std::map<std::string, std::vector<MapsObject>> groups;
    std::vector<std::string> layerOrder;  // as written or read
    std::vector<std::string> groupOrder;

    [[nodiscard]] bool hasLayer(const std::string& name) const { return layers.count(name) > 0; }
    [[nodiscard]] bool hasGroup(const std::string& name) const { return groups.count(name) > 0; }
    /// Global id at (column, row from the top), 0 outside the layer or for a missing layer.
    [[nodiscard]] int gid(const std::string& layer, int column, int row) const;
    /// "key" of the tile at (column, row from the top) of a layer; 0 for no tile or no key.
    [[nodiscard]] int key(const std::string& layer, int column, int row) const;
};

/// The map id a file name stands for ("map/00007.tmx", "00101.map" -> 7, 101), or -1.
int mapIdFromFileName(const std::string& path);

}  // namespace tool
