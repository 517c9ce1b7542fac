/*
 * Loads a small map of 6 by 4 tiles, each 24 units square, and checks what its layers answer about
 * their cells. Columns and rows count from the top left, while node positions grow upwards from
 * the bottom. Tile lookup, the per-row index, the sprites handed out for cells and the walk over
 * shown cells are compared with known places in the fixture. The last test loads a faulty map from
 * a temporary folder and checks the reported error.
 */
#include "platform/tilemap/TMXTiledMap.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace ld {
namespace {

const std::string kLevel = std::string(LD_TEST_FIXTURES) + "/tmx/level-zlib.tmx";

using Cell = std::tuple<int, int, uint32_t, uint32_t>;

// Both ranges stop before their end: 0, 0, 6, 4 takes in the whole map, and 3, 2, 4, 3 only the
// cell at column 3, row 2.
std::vector<Cell> shown(const TMXLayer& layer, int c0, int r0, int c1, int r1) {
    std::vector<Cell> out;
    layer.forEachShownTile(c0, r0, c1, r1, [&](int c, int r, uint32_t gid, uint32_t flips) {
        out.emplace_back(c, r, gid, flips);
    });
    return out;
}

TEST(TMXTiledMapTest, LayersAreChildrenInFileOrder) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(kLevel);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getMapSize(), Size(6, 4));
    EXPECT_EQ(map->getTileSize(), Size(24, 24));
    EXPECT_EQ(map->getContentSize(), Size(144, 96));
    ASSERT_EQ(map->getChildrenCount(), 2u);
    EXPECT_EQ(map->getChildren()[0].get(), map->getLayer("map"));
    EXPECT_EQ(map->getChildren()[1].get(), map->getLayer("map2"));
    EXPECT_LT(map->getLayer("map")->getLocalZOrder(), map->getLayer("map2")->getLocalZOrder());
    EXPECT_EQ(map->getLayer("map")->getLayerSize(), Size(6, 4));
    EXPECT_EQ(map->getLayer("ground"), nullptr);
    EXPECT_NE(map->getObjectGroup("revive"), nullptr);
    EXPECT_EQ(map->getObjectGroup("boss"), nullptr);
}

TEST(TMXTiledMapTest, TileIdsAndPropertiesByCell) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(kLevel);
    ASSERT_TRUE(map);
    TMXLayer* terrain = map->getLayer("map");
    // Starts non-zero, and is non-zero again just before the empty cell is read, so that lookup
    // has to write 0 and not leave the old bits.
    uint32_t flags = 1;
    EXPECT_EQ(terrain->getTileGIDAt(3, 2, &flags), 2u);
    EXPECT_EQ(flags, kTmxFlipHorizontal);
    EXPECT_EQ(terrain->getTileGIDAt(5, 2, &flags), 4u);
    EXPECT_EQ(flags, kTmxFlipVertical | kTmxFlipDiagonal);
    EXPECT_EQ(terrain->getTileGIDAt(0, 0, &flags), 0u);
    EXPECT_EQ(flags, 0u);
    // Outside the map the id is 0, as for an empty cell.
    EXPECT_EQ(terrain->getTileGIDAt(-1, 3), 0u);
    EXPECT_EQ(terrain->getTileGIDAt(0, 4), 0u);
    // Bottom row is row 3; "key" 1 is solid ground, 2 the other kind.
    EXPECT_EQ(map->getPropertiesForGID(terrain->getTileGIDAt(0, 3))["key"].intOr(0), 1);
    EXPECT_EQ(map->getPropertiesForGID(terrain->getTileGIDAt(4, 3))["key"].intOr(0), 2);
    EXPECT_EQ(map->getPropertiesForGID(terrain->getTileGIDAt(0, 0))["key"].intOr(0), 0);
    // The index of each row's tiles names exactly the cells that hold one, left to right.
    for (int row = -1; row <= 4; ++row) {
        // Rows -1 and 4 lie outside the map, where the lookup gives 0, so the index has to answer
        // with an empty list there.
        std::vector<int> filled;
        for (int c = 0; c < static_cast<int>(terrain->getLayerSize().width); ++c) {
            if (terrain->getTileGIDAt(c, row) != 0) {
                filled.push_back(c);
            }
        }
        EXPECT_EQ(terrain->tileColumnsInRow(row), filled) << "row " << row;
    }
}

TEST(TMXTiledMapTest, TileSpritesAreMadeOnceAtTheirCell) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(kLevel);
    ASSERT_TRUE(map);
    TMXLayer* terrain = map->getLayer("map");
    Node* top = terrain->getTileAt(2, 1);
    ASSERT_NE(top, nullptr);
    // Row 1 from the top of a 4-row map has its bottom edge 2 tiles up.
    EXPECT_EQ(top->getPosition(), Vec2(48, 48));
    EXPECT_EQ(top->getContentSize(), Size(24, 24));
    // With the anchor at the corner, the position is the cell's bottom left: x is 2 * 24 and y is
    // (4 - 1 - 1) * 24, both 48.
    EXPECT_EQ(top->getAnchorPoint(), Vec2(0, 0));
    // The same sprite must come back, since a cell is hidden through its sprite and that state has
    // to be found again later.
    EXPECT_EQ(terrain->getTileAt(2, 1), top);
    EXPECT_EQ(terrain->getTileAt(0, 3)->getPosition(), Vec2(0, 0));
    EXPECT_EQ(terrain->getTileAt(0, 0), nullptr);
    EXPECT_EQ(terrain->getTileAt(6, 0), nullptr);
    EXPECT_EQ(terrain->getTileAt(0, -1), nullptr);
    // The sprites are not children: the layer draws its cells itself.
    EXPECT_EQ(terrain->getChildrenCount(), 0u);
}

TEST(TMXTiledMapTest, HiddenCellsAreSkippedUntilShownAgain) {
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(kLevel);
    ASSERT_TRUE(map);
    TMXLayer* sky = map->getLayer("map2");
    EXPECT_EQ(shown(*sky, 0, 0, 6, 4).size(), 6u);

    // What the game does with every new map: hide every platform tile.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (Node* t = sky->getTileAt(c, r)) {
                t->setVisible(false);
            }
        }
    }
    EXPECT_TRUE(shown(*sky, 0, 0, 6, 4).empty());
    EXPECT_FALSE(sky->isTileShown(1, 0));

    sky->getTileAt(2, 0)->setVisible(true);
    sky->getTileAt(2, 1)->setVisible(true);
    EXPECT_TRUE(sky->isTileShown(2, 0));
    EXPECT_FALSE(sky->isTileShown(0, 0));
    // The range reaches past the map on each side and is cut to it. A cell reads as column, row,
    // id, flip bits.
    EXPECT_EQ(shown(*sky, -5, -5, 50, 50), (std::vector<Cell>{{2, 0, 5, 0}, {2, 1, 6, 0}}));
    EXPECT_EQ(shown(*sky, 0, 1, 6, 4), (std::vector<Cell>{{2, 1, 6, 0}}));
    EXPECT_TRUE(shown(*sky, 3, 0, 6, 4).empty());

    // Flip bits reach the drawing with the id.
    EXPECT_EQ(shown(*map->getLayer("map"), 3, 2, 4, 3),
              (std::vector<Cell>{{3, 2, 2, kTmxFlipHorizontal}}));
}

TEST(TMXTiledMapTest, ABrokenMapYieldsNullAndSaysWhy) {
    test::TempDir dir;
    // A 2 by 2 layer needs four ids and the data holds two. The layer starts on the second line of
    // the text, which is the line the error must name.
    std::string path = dir.write("map/00001.tmx",
                                 "<map orientation=\"orthogonal\" width=\"2\" height=\"2\" "
                                 "tilewidth=\"24\" tileheight=\"24\">\n"
                                 "<layer name=\"map\"><data encoding=\"csv\">1,2</data></layer>\n"
                                 "</map>\n")
                           .string();
    std::vector<std::string> logged;
    Log::Sink previous = Log::setSink([&](LogLevel, const std::string& s) { logged.push_back(s); });
    Log::setQuiet(true);
    LoadError error;
    RefPtr<TMXTiledMap> map = TMXTiledMap::create(path, &error);
    Log::setQuiet(false);
    // The sink refers to the local vector, so the earlier sink goes back before the test returns.
    Log::setSink(previous);
    EXPECT_FALSE(map);
    EXPECT_EQ(error.file, path);
    EXPECT_EQ(error.line, 2);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], error.text());
}

}  // namespace
}  // namespace ld
