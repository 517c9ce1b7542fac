#include "world/CustomMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TmxFixture.h"
#include "platform/files/FileUtils.h"
#include "platform/sprite/TextureCache.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "world/GameCamera.h"
#include "world/RunHooks.h"

namespace {

using namespace ld::test::tmx;

class CustomMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        ld::FileUtils::getInstance().setResourceRoot(dir.path());
        RunHooks::boostFlag = &boost;
        map = CustomMap::create();
    }
    void TearDown() override {
        RunHooks::boostFlag = nullptr;
        ld::FileUtils::getInstance().setResourceRoot({});
    }

    void show(int id, const Grid& terrain, const Grid* sky = nullptr) {
        dir.write(CustomMap::mapFileName(id), tmx(terrain, sky));
        tiles = map->createMapByMapId(id);
        ASSERT_TRUE(tiles);
        map->currentMap = tiles.get();
        map->mapId = id;
        map->setGameCamera();
    }

    ld::test::TempDir dir;
    bool boost = false;
    ld::RefPtr<CustomMap> map;
    ld::RefPtr<ld::TMXTiledMap> tiles;
};

TEST(CustomMapNames, IdsArePaddedToFiveDigits) {
    EXPECT_EQ(CustomMap::mapFileName(5), "map/00005.tmx");
    EXPECT_EQ(CustomMap::mapFileName(101), "map/00101.tmx");
    EXPECT_EQ(CustomMap::mapFileName(123456), "map/123456.tmx");
}

TEST_F(CustomMapTest, AMapTheGameCannotReadIsNotLoadedAndTheLogSaysWhy) {
    Grid past = emptyGrid(40);
    past[19][0] = S;
    past[1][7] = 6;  // the fixture's tileset holds ids 1 to 5
    std::string noTerrain = tmx(emptyGrid(40));
    noTerrain.replace(noTerrain.find("name=\"map\""), 10, "name=\"land\"");
    const struct {
        const char* what;
        std::string text;
        std::string logged;
    } cases[] = {
        {"an id past the tileset", tmx(past),
         "map/00003.tmx:13: layer 'map': tile id 6 at column 7, row 1 names no tile"},
        {"no \"map\" layer", noTerrain, "map/00003.tmx:2: [layers] there is no tile layer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write(CustomMap::mapFileName(3), c.text);
        ld::test::LogCapture log;
        EXPECT_FALSE(map->createMapByMapId(3));
        EXPECT_EQ(log.count(c.logged), 1u) << (log.lines.empty() ? "" : log.lines.front());
    }
    dir.write(CustomMap::mapFileName(3), tmx(emptyGrid(40)));
    EXPECT_TRUE(map->createMapByMapId(3));
}

TEST_F(CustomMapTest, ProbesReadTilesCountedFromTheBottom) {
    Grid g = emptyGrid(6);
    g[19][2] = S;  // bottom row: tileY 0
    g[0][3] = F;   // top row: tileY 19
    g[10][4] = D;
    g[11][4] = N;
    show(7, g);
    struct Case {
        int x, y, probe, expected;
    };
    const Case cases[] = {
        {0, 5, kProbeBody, 1},       {0, 5, kProbeForward, 1},     {-1, 5, kProbeBody, 0},
        {6, 0, kProbeBody, 0},       {2, 0, kProbeBody, 1},        {2, 0, kProbeForward, 1},
        {2, 0, kProbeGround, 1},     {3, 19, kProbeBody, 1},       {3, 19, kProbeGround, 1},
        {3, 19, kProbeForward, 0},   {3, 20, kProbeBody, 0},       {0, 20, kProbeBody, 0},
        {4, 9, kProbeBody, 0},       {4, 8, kProbeBody, 0},        {2, 1, kProbeBody, 0},
        {2, 0, kProbeProjectile, 1}, {3, 19, kProbeProjectile, 1}, {4, 9, kProbeProjectile, 0},
        {0, 5, kProbeProjectile, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map->isCollision(c.x, c.y, c.probe), c.expected)
            << "(" << c.x << ", " << c.y << ") probe " << c.probe;
    }
}

TEST_F(CustomMapTest, OnlyTheBodyProbeOnSolidGroundClearsTheBoost) {
    Grid g = emptyGrid(6);
    g[19][2] = S;
    g[19][3] = F;
    show(7, g);
    struct Case {
        int x, probe;
        bool cleared;
    };
    for (const Case& c : {Case{2, kProbeForward, false}, Case{2, kProbeGround, false},
                          Case{2, kProbeProjectile, false}, Case{3, kProbeBody, false},
                          Case{2, kProbeBody, true}}) {
        boost = true;
        map->isCollision(c.x, 0, c.probe);
        EXPECT_EQ(boost, !c.cleared) << c.x << " probe " << c.probe;
    }
}

TEST_F(CustomMapTest, SkyPlatformsAreHiddenUntilABoostedMoveRevealsThem) {
    Grid g = emptyGrid(60);
    Grid sky = emptyGrid(60);
    for (int c = 10; c < 14; ++c) {
        sky[12][c] = P;  // tileY 7
        sky[13][c] = D;  // the row under it, drawn but never solid
    }
    sky[5][50] = P;  // beyond the window while the camera is at 0
    show(7, g, &sky);

    EXPECT_EQ(map->isCollision(11, 7, kProbeBody), 0);
    boost = false;
    map->moveMap(0, 0);
    EXPECT_EQ(map->isCollision(11, 7, kProbeBody), 0);

    boost = true;
    map->moveMap(0, 0);
    EXPECT_EQ(map->isCollision(11, 7, kProbeBody), 1);
    EXPECT_EQ(map->isCollision(13, 7, kProbeBody), 1);
    EXPECT_EQ(map->isCollision(13, 7, kProbeProjectile), 1);
    EXPECT_EQ(map->isCollision(11, 7, kProbeForward), 0);
    EXPECT_EQ(map->isCollision(11, 7, kProbeGround), 0);
    EXPECT_EQ(map->isCollision(11, 6, kProbeBody), 0);  // scenery under it is not solid
    ld::TMXLayer* layer = tiles->getLayer("map2");
    EXPECT_TRUE(layer->getTileAt(12, 13)->isVisible());
    EXPECT_FALSE(layer->getTileAt(50, 5)->isVisible());

    // Revealed tiles stay shown once the boost ends.
    boost = false;
    map->moveMap(24 * 40, 0);
    EXPECT_EQ(map->isCollision(11, 7, kProbeBody), 1);
    EXPECT_EQ(map->getMapX(), -960);
    EXPECT_EQ(tiles->getPositionX(), -960);
}

TEST_F(CustomMapTest, APlatformWhoseLeftEndEntersTheWindowShowsWhole) {
    Grid g = emptyGrid(80);
    Grid sky = emptyGrid(80);
    for (int c = 30; c < 45; ++c) {
        sky[8][c] = P;
    }
    show(7, g, &sky);
    boost = true;
    map->moveMap(0, 0);  // window: columns 2 .. 33
    ld::TMXLayer* layer = tiles->getLayer("map2");
    EXPECT_TRUE(layer->getTileAt(44, 8)->isVisible());
    // Columns 0 and 1 of the screen are outside the window.
    Grid sky2 = emptyGrid(80);
    sky2[8][1] = P;
    show(8, g, &sky2);
    map->moveMap(0, 0);
    EXPECT_FALSE(tiles->getLayer("map2")->getTileAt(1, 8)->isVisible());
}

TEST_F(CustomMapTest, TheAwardMapNeverRevealsOrStandsOnPlatforms) {
    Grid g = emptyGrid(40);
    Grid sky = emptyGrid(40);
    sky[12][10] = P;
    show(CustomMap::kAwardMapId, g, &sky);
    boost = true;
    map->moveMap(0, 0);
    EXPECT_FALSE(tiles->getLayer("map2")->getTileAt(10, 12)->isVisible());
    tiles->getLayer("map2")->getTileAt(10, 12)->setVisible(true);
    EXPECT_EQ(map->isCollision(10, 7, kProbeBody), 0);
}

TEST_F(CustomMapTest, AShippedMapFindsItsTilesetPictureByGameName) {
    ld::FileUtils::getInstance().setResourceRoot({});
    auto shipped = map->createMapByMapId(1);
    ASSERT_TRUE(shipped);
    const auto& tilesets = shipped->getMapInfo().tilesets;
    ASSERT_FALSE(tilesets.empty());
    EXPECT_EQ(tilesets[0].imagePath, "map/tiles.png");
    EXPECT_TRUE(ld::TextureCache::getInstance().addImage(tilesets[0].imagePath));
}

TEST_F(CustomMapTest, CameraIsSizedToTheMapAndMissingMapsGiveNothing) {
    show(7, emptyGrid(100));
    EXPECT_EQ(map->getMapWidth(), 2400);
    EXPECT_EQ(GameCamera::getInstance()->maxX, 1600);
    EXPECT_FALSE(map->createMapByMapId(9));
    map->currentMap = nullptr;
    EXPECT_EQ(map->isCollision(0, 0, kProbeBody), 0);
}

}  // namespace
