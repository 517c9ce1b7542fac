#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "run/LocalPlayer.h"
#include "world/CustomMap.h"

namespace {

namespace fs = std::filesystem;
const fs::path kProbeRoot = LD_SOURCE_ROOT;

std::vector<std::string> lines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        out.push_back(l);
    }
    return out;
}

// The "key" each terrain character of the legend stands for (the key of its first tile).
std::map<char, int> terrainKeys() {
    std::map<std::string, int> tileKey;
    for (const std::string& l : lines(kProbeRoot / "assets/maps/tileset.txt")) {
        std::istringstream s(l);
        std::string word, id, name;
        int key = 0;
        if (s >> word && word == "tile" && s >> id >> key >> name) {
            tileKey[name] = key;
        }
    }
    std::map<char, int> keys;
    for (const std::string& l : lines(kProbeRoot / "assets/maps/legend.txt")) {
        std::istringstream s(l);
        std::string ch, kind, first;
        if (s >> ch >> kind >> first && ch.size() == 1 && ch != ";" &&
            (kind == "tile" || kind == "stack" || kind == "row")) {
            keys[ch[0]] = tileKey.at(first);
        }
    }
    return keys;
}

// The source's grid, blocks joined left to right; row 0 at the top.
std::vector<std::string> grid(const fs::path& source) {
    auto all = lines(source);
    std::vector<std::string> rows(20);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i] == "grid") {
            for (size_t r = 0; r < 20; ++r) {
                rows[r] += all[i + 1 + r];
            }
            i += 20;
        }
    }
    return rows;
}

// The game's own probe, over each committed map, answers what its source says: solid
// tiles stop the body and forward probes, floors only the body probe, everything else
// (scenery, objects, the still hidden sky platforms) nothing; column 0 is a wall.
TEST(MapsProbeTest, GameProbesMatchTheSourceGrids) {
    ld::FileUtils::getInstance().setResourceRoot(kProbeRoot / "Resources");
    // As in a run: landing on the maps' solid ground ends a sprint's boost.
    auto player = LocalPlayer::create();
    ASSERT_TRUE(player);
    const auto keys = terrainKeys();
    ASSERT_EQ(keys.at('#'), 1);
    ASSERT_EQ(keys.at('-'), 2);
    auto map = CustomMap::create();
    std::vector<int> ids;
    for (int id = 0; id <= 20; ++id) {
        ids.push_back(id);
    }
    ids.push_back(101);
    for (int id : ids) {
        char name[16];
        std::snprintf(name, sizeof name, "%05d.map", id);
        auto rows = grid(kProbeRoot / "assets/maps" / name);
        auto tiles = map->createMapByMapId(id);
        ASSERT_TRUE(tiles) << name;
        map->currentMap = tiles.get();
        map->mapId = id;
        int width = static_cast<int>(rows[0].size());
        ASSERT_EQ(static_cast<int>(tiles->getMapSize().width), width) << name;
        int mismatches = 0;
        player->boost();
        for (int c = 0; c < width; ++c) {
            for (int ty = 0; ty < 20; ++ty) {
                auto k = keys.find(rows[static_cast<size_t>(19 - ty)][static_cast<size_t>(c)]);
                int key = k == keys.end() ? 0 : k->second;
                int body = c == 0 || key == 1 || key == 2;
                int forward = c == 0 || key == 1;
                if (map->isCollision(c, ty, kProbeBody) != body ||
                    map->isCollision(c, ty, kProbeForward) != forward) {
                    ++mismatches;
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << name;
        EXPECT_FALSE(player->isBoosted()) << name;
        EXPECT_EQ(map->isCollision(width, 5, kProbeBody), 0) << name;
    }
    map->currentMap = nullptr;
    player.reset();
    ld::FileUtils::getInstance().setResourceRoot({});
}

}  // namespace
