#pragma once

#include <string>
#include <vector>

/// Tile maps written by hand for the world's tests: 20 rows of 24-pixel tiles, a terrain layer
/// "map" and an optional sky layer "map2".
namespace ld::test::tmx {

// Tile ids of the fixture tileset (firstgid 1): 1 solid, 2 floor, 3 platform, 4 scenery,
// 5 a tile without properties.
constexpr int S = 1, F = 2, P = 3, D = 4, N = 5;

using Grid = std::vector<std::vector<int>>;  // [row from the top][column]

inline Grid emptyGrid(int columns) {
    return Grid(20, std::vector<int>(columns, 0));
}

inline std::string csv(const Grid& g) {
    std::string s;
    for (size_t r = 0; r < g.size(); ++r) {
        for (size_t c = 0; c < g[r].size(); ++c) {
            s += std::to_string(g[r][c]);
            if (r + 1 < g.size() || c + 1 < g[r].size()) {
                s += ",";
            }
        }
        s += "\n";
    }
    return s;
}

inline std::string tmx(const Grid& terrain, const Grid* sky = nullptr) {
    int w = static_cast<int>(terrain[0].size());
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" "
        "width=\"" +
        std::to_string(w) +
        "\" height=\"20\" tilewidth=\"24\" "
        "tileheight=\"24\" infinite=\"0\">\n"
        " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"24\" tileheight=\"24\" "
        "tilecount=\"5\" columns=\"5\">\n"
        "  <image source=\"tiles.png\" width=\"120\" height=\"24\"/>\n";
    const int keys[] = {1, 2, 10, 0};
    for (int i = 0; i < 4; ++i) {
        s += "  <tile id=\"" + std::to_string(i) +
             "\"><properties><property name=\"key\" type=\"int\" value=\"" +
             std::to_string(keys[i]) + "\"/></properties></tile>\n";
    }
    s += " </tileset>\n";
    auto layer = [&](const char* name, const Grid& g) {
        s += " <layer name=\"" + std::string(name) + "\" width=\"" + std::to_string(w) +
             "\" height=\"20\">\n  <data encoding=\"csv\">\n" + csv(g) + "</data>\n </layer>\n";
    };
    layer("map", terrain);
    if (sky) {
        layer("map2", *sky);
    }
    return s + "</map>\n";
}

/// A map of the given width whose bottom row is solid ground.
inline std::string flatMap(int columns) {
    Grid g = emptyGrid(columns);
    for (int c = 0; c < columns; ++c) {
        g[19][static_cast<size_t>(c)] = S;
    }
    return tmx(g);
}

}  // namespace ld::test::tmx
