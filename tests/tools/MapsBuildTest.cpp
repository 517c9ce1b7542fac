#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/tilemap/TMXTiledMap.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using ld::test::RunResult;
using ld::test::runTool;
using ld::test::TempDir;

const fs::path kRoot = LD_SOURCE_ROOT;
const fs::path kMapFixtures = fs::path(LD_TEST_FIXTURES) / "maps";

std::string readMapFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Other files in the folder, such as the tileset image, are passed over. The set gives a sorted
// order, whatever order the directory is listed in. A directory that does not exist makes the
// iterator throw.
std::set<std::string> tmxNames(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() == ".tmx") {
            names.insert(e.path().filename().string());
        }
    }
    return names;
}

// Gives 22 names: 00000.tmx to 00020.tmx and 00101.tmx. The number is padded to five digits (7
// becomes 00007.tmx), and the source lookup further down relies on that width when it cuts the
// stem off the name.
std::set<std::string> expectedNames() {
    std::set<std::string> names;
    for (int id = 0; id <= 20; ++id) {
        char n[16];
        std::snprintf(n, sizeof n, "%05d.tmx", id);
        names.insert(n);
    }
    names.insert("00101.tmx");
    return names;
}

TEST(MapsBuildTest, CommittedMapsAreWhatTheSourcesBuildAndBuildingTwiceIsIdentical) {
    TempDir a;
    TempDir b;
    ASSERT_EQ(runTool("maps build --out " + a.path().string()).exitCode, 0);
    ASSERT_EQ(runTool("maps build --out " + b.path().string()).exitCode, 0);
    ASSERT_EQ(tmxNames(a.path()), expectedNames());
    EXPECT_EQ(tmxNames(kRoot / "Resources/map"), expectedNames());
    for (const std::string& name : expectedNames()) {
        std::string built = readMapFile(a.path() / name);
        EXPECT_EQ(built, readMapFile(b.path() / name)) << name;
        EXPECT_EQ(built, readMapFile(kRoot / "Resources/map" / name))
            << name << " is out of date: run lantern-tool maps build";
    }
}

// What the game's loader sees: 20 rows of 24 px tiles, "map" with only solid, floor and
// scenery keys, "map2" (when there) with only sky platforms, and the three object groups with
// integer "x", "y" and "id" on every object.
TEST(MapsBuildTest, EveryMapOpensInTheGameReaderWithItsLayersAndGroups) {
    for (const std::string& name : expectedNames()) {
        ld::LoadError error;
        auto map = ld::TMXTiledMap::create((kRoot / "Resources/map" / name).string(), &error);
        ASSERT_TRUE(map) << error.text();
        EXPECT_EQ(map->getMapSize().height, 20) << name;
        EXPECT_EQ(map->getTileSize().width, 24) << name;
        EXPECT_EQ(map->getTileSize().height, 24) << name;
        ld::TMXLayer* ground = map->getLayer("map");
        ASSERT_NE(ground, nullptr) << name;
        const ld::TmxMapInfo& info = map->getMapInfo();
        std::set<int64_t> groundKeys;
        std::set<int64_t> skyKeys;
        for (const ld::TmxLayer& layer : info.layers) {
            for (int r = 0; r < layer.height; ++r) {
                for (int c = 0; c < layer.width; ++c) {
                    uint32_t gid = layer.gidAt(c, r);
                    // A gid of 0 marks an empty cell, which has no tile and so no properties to
                    // look up.
                    if (gid != 0) {
                        // The fallback of -1 stands in for a tile without a usable key. Neither
                        // list of allowed keys below contains it, so such a tile fails the test
                        // instead of passing as scenery.
                        int64_t key = map->getPropertiesForGID(gid)["key"].intOr(-1);
                        (layer.name == "map" ? groundKeys : skyKeys).insert(key);
                    }
                }
            }
            // The line above files the keys of any layer not called "map" under the sky keys, so a
            // layer with an unexpected name has to be reported here.
            EXPECT_TRUE(layer.name == "map" || layer.name == "map2") << name << " " << layer.name;
        }
        EXPECT_TRUE(groundKeys.count(1)) << name;
        for (int64_t k : groundKeys) {
            EXPECT_TRUE(k == 0 || k == 1 || k == 2) << name << " key " << k;
        }
        // Without a "map2" layer the set stays empty and the loop checks nothing, which is how
        // maps without sky platforms pass.
        for (int64_t k : skyKeys) {
            EXPECT_TRUE(k == 0 || k == 10) << name << " key " << k;
        }
        for (const char* group : {"enemy", "item", "revive"}) {
            const ld::TmxObjectGroup* g = map->getObjectGroup(group);
            ASSERT_NE(g, nullptr) << name << " " << group;
            for (const ld::ValueMap& o : g->objects) {
                // Stops the test before the lookups below, since at() throws on a missing key.
                ASSERT_TRUE(o.count("x") && o.count("y") && o.count("id")) << name;
                // Objects sit on the 24 px grid: x = 144 leaves 0. The fallback fails too, because
                // -1 % 24 is -1 in C++, not 0.
                EXPECT_EQ(o.at("x").intOr(-1) % 24, 0) << name;
                EXPECT_EQ(o.at("y").intOr(-1) % 24, 0) << name;
            }
        }
        EXPECT_FALSE(map->getObjectGroup("revive")->objects.empty()) << name;
    }
    // Levels with a sprint have sky platforms for it to reveal.
    auto level12 = ld::TMXTiledMap::create((kRoot / "Resources/map/00012.tmx").string());
    ASSERT_TRUE(level12);
    EXPECT_NE(level12->getLayer("map2"), nullptr);
}

// The reader and the sources agree on every count the level targets lean on.
TEST(MapsBuildTest, BuiltMapsCountWhatTheirSourcesHold) {
    std::string sources;
    std::string built;
    // Both argument lists grow in the same loop, so the two commands get the maps in the same
    // order and their outputs can be compared as whole texts.
    for (const std::string& name : expectedNames()) {
        std::string stem = name.substr(0, 5);
        sources += " " + (kRoot / "assets/maps" / (stem + ".map")).string();
        built += " " + (kRoot / "Resources/map" / name).string();
    }
    RunResult a = runTool("map stats" + sources);
    RunResult b = runTool("map stats" + built);
    ASSERT_EQ(a.exitCode, 0) << a.output();
    ASSERT_EQ(b.exitCode, 0) << b.output();
    EXPECT_EQ(a.output(), b.output());
    // One line for each of the 22 maps and one more. The count keeps two equally empty or
    // shortened outputs from passing as equal.
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 23);
}

TEST(MapsBuildTest, EveryMapPassesTheCheckerAsSourceAndBuilt) {
    std::string files;
    for (const auto& dir : {kRoot / "assets/maps", kRoot / "Resources/map"}) {
        for (const auto& e : fs::directory_iterator(dir)) {
            // The source folder also holds the tileset and legend text files, which are not maps
            // and must not reach the checker.
            if (e.path().extension() == ".map" || e.path().extension() == ".tmx") {
                files += " " + e.path().string();
            }
        }
    }
    RunResult r = runTool("map check" + files);
    EXPECT_EQ(r.exitCode, 0) << r.output();
    // The checker is silent when it finds nothing wrong, so any output at all is a failure.
    EXPECT_EQ(r.output(), "");
}

// A map whose every cell is known: objects land at their cell's bottom-left corner, the
// terrain picks its tile variants, and the sky layer holds the platform and nothing else.
TEST(MapsBuildTest, TilesAndObjectsLandWhereTheGridPutsThem) {
    TempDir src;
    TempDir out;
    fs::copy(kMapFixtures / "tileset.txt", src.path() / "tileset.txt");
    fs::copy(kMapFixtures / "legend.txt", src.path() / "legend.txt");
    fs::copy(kMapFixtures / "valid.map", src.path() / "00007.map");
    RunResult r =
        runTool("maps build --source " + src.path().string() + " --out " + out.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.output();
    std::string tmx = readMapFile(out.path() / "00007.tmx");

    // valid.map: revive points in columns 6 and 40, a kind 1 enemy at column 36 and a
    // kind 5 on the 2-tile step at column 50, a red packet at column 38.
    auto object = [](int x, int topY, int id) {
        return "<object id=\"[0-9]+\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(topY) +
               "\" width=\"24\" height=\"24\">\\s*<properties>\\s*" +
               "<property name=\"id\" type=\"int\" value=\"" + std::to_string(id) + "\"/>";
    };
    // Tiled's y is the top edge counted down: 480 - game y - 24.
    EXPECT_TRUE(std::regex_search(tmx, std::regex(object(36 * 24, 480 - 144 - 24, 1))));
    EXPECT_TRUE(std::regex_search(tmx, std::regex(object(50 * 24, 480 - 192 - 24, 5))));
    EXPECT_TRUE(std::regex_search(tmx, std::regex(object(38 * 24, 480 - 144 - 24, 4))));
    EXPECT_TRUE(std::regex_search(tmx, std::regex(object(6 * 24, 480 - 144 - 24, 0))));
    EXPECT_TRUE(std::regex_search(
        tmx, std::regex("<objectgroup id=\"[0-9]+\" name=\"revive\">\\s*<object id=\"[0-9]+\" "
                        "x=\"144\"[^]*x=\"960\"")));

    std::smatch m;
    ASSERT_TRUE(std::regex_search(tmx, m,
                                  std::regex("name=\"map\" width=\"60\" height=\"20\">\\s*<data "
                                             "encoding=\"csv\">\n([^<]*)</data>")));
    std::vector<std::vector<int>> rows;
    std::istringstream csv(m[1].str());
    for (std::string line; std::getline(csv, line);) {
        std::vector<int> row;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) {
            row.push_back(std::stoi(cell));
        }
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 20u);
    ASSERT_EQ(rows[0].size(), 60u);
    EXPECT_EQ(rows[19][0], 1);  // earth
    EXPECT_EQ(rows[14][0], 1);  // the ground's top row: y 120..143
    EXPECT_EQ(rows[13][0], 0);
    EXPECT_EQ(rows[19][31], 0);  // the gap, columns 30-33
    EXPECT_EQ(rows[12][44], 2);  // the brick step, rows 12 and 13 from the top
    EXPECT_EQ(rows[11][44], 0);
    EXPECT_NE(tmx.find("name=\"map2\""), std::string::npos);
    EXPECT_NE(tmx.find("<property name=\"key\" type=\"int\" value=\"10\"/>"), std::string::npos);
}

TEST(MapsBuildTest, BuildRefusesBrokenMapsAndWritesNothing) {
    TempDir src;
    TempDir out;
    fs::copy(kMapFixtures / "tileset.txt", src.path() / "tileset.txt");
    fs::copy(kMapFixtures / "legend.txt", src.path() / "legend.txt");
    fs::copy(kMapFixtures / "valid.map", src.path() / "00007.map");
    fs::copy(kMapFixtures / "gap.map", src.path() / "00008.map");
    std::string gap = readMapFile(src.path() / "00008.map");
    std::ofstream(src.path() / "00008.map") << std::regex_replace(gap, std::regex("id 7"), "id 8");
    RunResult r =
        runTool("maps build --source " + src.path().string() + " --out " + out.path().string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output().find("00008.map: column 40: [gap]"), std::string::npos) << r.output();
    EXPECT_TRUE(tmxNames(out.path()).empty());
}

TEST(MapsBuildTest, ManifestListsEveryMapAndTheTileset) {
    std::set<std::string> listed;
    std::istringstream manifest(readMapFile(kRoot / "assets/manifest.tsv"));
    for (std::string line; std::getline(manifest, line);) {
        listed.insert(line.substr(0, line.find('\t')));
    }
    for (const std::string& name : expectedNames()) {
        EXPECT_TRUE(listed.count("map/" + name)) << name;
    }
    EXPECT_TRUE(listed.count("map/tiles.png"));
    EXPECT_TRUE(fs::exists(kRoot / "Resources/map/tiles.png"));
}

// Back from the award map the runner is put where it took the flight item, often in the air
// over the ground just ahead, without the flight's invincibility: an enemy there would kill it
// a frame later. So the drop point stays clear for a reaction and a jump: no enemy in the 4
// columns before the item and the 12 after it, no elite (whose body floats up to 180 px to
// the right) and no bomber within 12 columns.
TEST(MapsBuildTest, TheFlightItemLeavesTheReturnPointClear) {
    int flights = 0;
    for (int level = 1; level <= 20; ++level) {
        char name[16];
        std::snprintf(name, sizeof name, "%05d.tmx", level);
        auto map = ld::TMXTiledMap::create((kRoot / "Resources/map" / name).string());
        ASSERT_TRUE(map) << name;
        const ld::TmxObjectGroup* items = map->getObjectGroup("item");
        const ld::TmxObjectGroup* enemies = map->getObjectGroup("enemy");
        ASSERT_TRUE(items && enemies) << name;
        for (const ld::ValueMap& item : items->objects) {
            if (item.at("id").intOr(0) != 5) {
                continue;
            }
            ++flights;
            const int f = static_cast<int>(item.at("x").intOr(0)) / 24;
            for (const ld::ValueMap& enemy : enemies->objects) {
                const int c = static_cast<int>(enemy.at("x").intOr(0)) / 24;
                const int64_t kind = enemy.at("id").intOr(0) % 10;
                const bool wide = kind == 3 || kind == 4;
                EXPECT_FALSE(c >= f - (wide ? 12 : 4) && c <= f + 12)
                    << name << ": an enemy of kind " << kind << " at column " << c
                    << " beside the flight item at column " << f;
            }
        }
    }
    // Levels 3, 6, 9, 12, 15, 18 and 20 fly to the award map.
    EXPECT_EQ(flights, 7);
}

}  // namespace
