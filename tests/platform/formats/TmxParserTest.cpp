#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/formats/TmxMap.h"
#include "support/TempDir.h"

namespace ld {
namespace {

const std::string kFixtures = std::string(LD_TEST_FIXTURES) + "/tmx/";

Result<TmxMapInfo> load(const std::string& name) {
    return TmxParser::loadFile(kFixtures + name);
}

// The fixtures were written by Tiled from one map in each layer data format.
class TmxEncodingTest : public testing::TestWithParam<const char*> {};

TEST_P(TmxEncodingTest, ReadsTheSameMapInEveryFormat) {
    Result<TmxMapInfo> map = load(GetParam());
    ASSERT_TRUE(map.ok()) << map.error().text();
    EXPECT_EQ(map->width, 6);
    EXPECT_EQ(map->height, 4);
    EXPECT_EQ(map->tileWidth, 24);
    EXPECT_EQ(map->tileHeight, 24);
    EXPECT_EQ(map->properties.at("music"), Value("sounds/level.mp3"));

    ASSERT_EQ(map->layers.size(), 2u);
    const TmxLayer* terrain = map->layer("map");
    ASSERT_NE(terrain, nullptr);
    const std::vector<uint32_t> expected = {
        0, 0,
        0, 0,
        0, 0,  //
        0, 0,
        3, 0,
        0, 0,  //
        1, 0,
        0, 2 | 0x80000000u,
        0, 4 | 0x40000000u | 0x20000000u,  //
        1, 1,
        1, 1,
        2, 2,
    };
    EXPECT_EQ(terrain->tiles, expected);
    EXPECT_EQ(terrain->gidAt(3, 2), 2u);
    EXPECT_EQ(terrain->rawGidAt(3, 2), 2u | kTmxFlipHorizontal);
    EXPECT_EQ(terrain->gidAt(5, 2), 4u);
    EXPECT_EQ(terrain->gidAt(2, 1), 3u);
    EXPECT_EQ(terrain->gidAt(6, 0), 0u);
    EXPECT_EQ(terrain->gidAt(0, -1), 0u);
    EXPECT_EQ(map->layer("map2")->gidAt(1, 0), 5u);
    EXPECT_EQ(map->layer("map2")->gidAt(3, 1), 6u);
    EXPECT_EQ(map->layer("nope"), nullptr);

    // One property from each tileset, the second one external.
    EXPECT_EQ(map->propertiesForGid(2)["key"], Value(2));
    EXPECT_EQ(map->propertiesForGid(5)["key"], Value(10));
    EXPECT_EQ(map->objectGroups.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Tiled, TmxEncodingTest,
                         testing::Values("level-csv.tmx", "level-xml.tmx", "level-base64.tmx",
                                         "level-zlib.tmx", "level-gzip.tmx"));

TEST(TmxParserTest, TilesetsEmbeddedAndExternal) {
    Result<TmxMapInfo> map = load("level-csv.tmx");
    ASSERT_TRUE(map.ok()) << map.error().text();
    ASSERT_EQ(map->tilesets.size(), 2u);
    const TmxTileset& terrain = map->tilesets[0];
    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.firstGid, 1u);
    EXPECT_EQ(terrain.tileCount, 4);
    EXPECT_EQ(terrain.imagePath, kFixtures + "terrain.png");
    EXPECT_EQ(terrain.tileRect(3), Rect(24, 24, 24, 24));

    const TmxTileset& sky = map->tilesets[1];
    EXPECT_EQ(sky.name, "sky");
    EXPECT_EQ(sky.source, "tiles/sky.tsx");
    EXPECT_EQ(sky.firstGid, 5u);
    // The tileset's image is named relative to the .tsx, which sits in a sub-folder.
    EXPECT_EQ(sky.imagePath, kFixtures + "sky.png");

    EXPECT_EQ(map->tilesetForGid(4), &terrain);
    EXPECT_EQ(map->tilesetForGid(5), &sky);
    EXPECT_EQ(map->tilesetForGid(5 | kTmxFlipVertical), &sky);
    EXPECT_EQ(map->tilesetForGid(0), nullptr);
}

TEST(TmxParserTest, TileRectsSkipMarginAndSpacing) {
    // 2 + 3 * 24 + 2 * 1 + 2 = 78 px: three columns, found from the image when not written.
    const std::string text =
        R"(<map orientation="orthogonal" width="1" height="1" tilewidth="24" tileheight="24">
 <tileset firstgid="1" name="t" tilewidth="24" tileheight="24" spacing="1" margin="2">
  <image source="../art/t.png" width="78" height="78"/>
 </tileset>
 <layer name="map"><data encoding="csv">0</data></layer>
</map>)";
    Result<TmxMapInfo> map = TmxParser::parse(text, "/game/maps/m.tmx");
    ASSERT_TRUE(map.ok()) << map.error().text();
    const TmxTileset& ts = map->tilesets.at(0);
    EXPECT_EQ(ts.columns, 3);
    EXPECT_EQ(ts.imagePath, "/game/art/t.png");
    EXPECT_EQ(ts.tileRect(0), Rect(2, 2, 24, 24));
    EXPECT_EQ(ts.tileRect(4), Rect(27, 27, 24, 24));
    EXPECT_EQ(ts.tileRect(8), Rect(52, 52, 24, 24));
}

TEST(TmxParserTest, TilePropertiesKeepTheirTypes) {
    Result<TmxMapInfo> map = load("level-csv.tmx");
    ASSERT_TRUE(map.ok()) << map.error().text();
    const Value& p = map->propertiesForGid(3);
    EXPECT_EQ(p["label"], Value("stone"));
    EXPECT_EQ(p["weight"], Value(1.5));
    EXPECT_EQ(p["solid"], Value(true));
    EXPECT_EQ(p["tint"], Value("#ff00ff00"));
    EXPECT_EQ(p["sound"], Value("../sounds/hit.wav"));
    EXPECT_EQ(p["note"], Value("first line\nsecond line"));
    EXPECT_EQ(map->propertiesForGid(1)["key"].type(), Value::Type::Integer);
    // Flip bits do not hide a tile's properties; a tile without any reads as null.
    EXPECT_EQ(map->propertiesForGid(2 | kTmxFlipHorizontal)["key"], Value(2));
    EXPECT_TRUE(map->propertiesForGid(4).isNull());
    EXPECT_EQ(map->propertiesForGid(4)["key"].intOr(0), 0);
}

TEST(TmxParserTest, ObjectsReportYUpwardsFromTheMapBottom) {
    Result<TmxMapInfo> map = load("level-csv.tmx");
    ASSERT_TRUE(map.ok()) << map.error().text();
    // The map is 96 px high.
    const TmxObjectGroup* enemies = map->objectGroup("enemy");
    ASSERT_NE(enemies, nullptr);
    ASSERT_EQ(enemies->objects.size(), 1u);
    // A rectangle's TMX y is its top edge: 96 - 24 - 48.
    const ValueMap& walker = enemies->objects[0];
    EXPECT_EQ(walker.at("x"), Value(48.0));
    EXPECT_EQ(walker.at("y"), Value(24.0));
    EXPECT_EQ(walker.at("width"), Value(24.0));
    EXPECT_EQ(walker.at("height"), Value(48.0));
    EXPECT_EQ(walker.at("name"), Value("walker"));
    EXPECT_EQ(walker.at("type"), Value("foe"));
    // The game's enemy code is a custom "id"; it wins over the object's own id.
    EXPECT_EQ(walker.at("id"), Value(12));
    EXPECT_EQ(enemies->records[0].id, 1);
    EXPECT_EQ(enemies->records[0].properties.at("id"), Value(12));

    // A tile object's TMX y is already its bottom edge: 96 - 96 and 96 - 48.
    const TmxObjectGroup* items = map->objectGroup("item");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->objects.size(), 2u);
    EXPECT_EQ(items->objects[0].at("x"), Value(72.0));
    EXPECT_EQ(items->objects[0].at("y"), Value(0.0));
    EXPECT_EQ(items->objects[0].at("gid"), Value(5));
    EXPECT_EQ(items->objects[0].at("id"), Value(4));
    EXPECT_EQ(items->objects[1].at("y"), Value(48.0));
    EXPECT_EQ(items->objects[1].at("id"), Value(3));
    EXPECT_EQ(items->records[1].gid, 7u);
    EXPECT_EQ(items->records[1].flipBits, kTmxFlipHorizontal);

    // A point has no height: 96 - 72.
    const ValueMap& point = map->objectGroup("revive")->objects.at(0);
    EXPECT_EQ(point.at("x"), Value(96.0));
    EXPECT_EQ(point.at("y"), Value(24.0));
    EXPECT_EQ(point.at("x").intOr(-1), 96);
    EXPECT_EQ(map->objectGroup("missing"), nullptr);
}

TEST(TmxParserTest, TileObjectWithoutSizeTakesItsTileSize) {
    const std::string text =
        R"(<map orientation="orthogonal" width="2" height="2" tilewidth="24" tileheight="24">
 <tileset firstgid="1" name="big" tilewidth="48" tileheight="32" tilecount="1" columns="1"/>
 <layer name="map" width="2" height="2"><data encoding="csv">0,0,0,0</data></layer>
 <objectgroup name="item"><object id="1" gid="1" x="10" y="40"/></objectgroup>
</map>)";
    Result<TmxMapInfo> map = TmxParser::parse(text, "/m/size.tmx");
    ASSERT_TRUE(map.ok()) << map.error().text();
    const ValueMap& o = map->objectGroup("item")->objects.at(0);
    EXPECT_EQ(o.at("width"), Value(48.0));
    EXPECT_EQ(o.at("height"), Value(32.0));
    EXPECT_EQ(o.at("y"), Value(8.0));
}

TEST(TmxParserTest, LayersInsideGroupsBelongToTheMap) {
    const std::string text =
        R"(<map orientation="orthogonal" width="1" height="1" tilewidth="24" tileheight="24">
 <tileset firstgid="1" name="t" tilewidth="24" tileheight="24" tilecount="8"/>
 <group id="1" name="world">
  <layer name="map" width="1" height="1"><data encoding="csv">7</data></layer>
  <objectgroup name="enemy"/>
 </group>
 <imagelayer name="sky"/>
</map>)";
    Result<TmxMapInfo> map = TmxParser::parse(text, "/m/group.tmx");
    ASSERT_TRUE(map.ok()) << map.error().text();
    ASSERT_NE(map->layer("map"), nullptr);
    EXPECT_EQ(map->layer("map")->gidAt(0, 0), 7u);
    EXPECT_NE(map->objectGroup("enemy"), nullptr);
}

// A small valid map with one piece replaced by each case.
std::string mapWith(const std::string& header, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + header + "\n" + body + "\n</map>\n";
}

const std::string kHeader =
    R"(<map version="1.8" orientation="orthogonal" width="2" height="2" tilewidth="24" tileheight="24" infinite="0">)";

std::string layerWith(const std::string& data) {
    return " <layer id=\"1\" name=\"map\" width=\"2\" height=\"2\">\n" + data + "\n </layer>";
}

const std::string kFourTiles =
    " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"24\" tileheight=\"24\" columns=\"2\">"
    "<image source=\"t.png\" width=\"48\" height=\"48\"/></tileset>\n";

std::string kIds(const std::string& csv) {
    return "  <data encoding=\"csv\">" + csv + "</data>";
}

TEST(TmxParserTest, BrokenFilesNameTheFileLineAndFault) {
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* message;
    };
    const std::string csv4 = R"(  <data encoding="csv">1,2,3,4</data>)";
    const std::string full = mapWith(kHeader, layerWith(csv4));
    const Case cases[] = {
        {"empty", "", 0, "empty"},
        {"truncated", full.substr(0, 150), 2, "truncated"},
        {"truncated in data", full.substr(0, 230), 4, "truncated"},
        {"cut after a tag", full.substr(0, full.find("  <data")), 3, "never closed"},
        // The line is that of the element left open.
        {"mismatched tag", mapWith(kHeader, layerWith(csv4) + "\n </group>"), 2, "malformed"},
        {"wrong root", "<?xml version=\"1.0\"?>\n<tileset name=\"x\"/>\n", 2, "<map>"},
        {"no width",
         mapWith(R"(<map orientation="orthogonal" height="2" tilewidth="24" tileheight="24">)", ""),
         2, "'width'"},
        {"bad height",
         mapWith(R"(<map width="2" height="two" tilewidth="24" tileheight="24">)", ""), 2,
         "'height'"},
        {"isometric",
         mapWith(
             R"(<map orientation="isometric" width="2" height="2" tilewidth="24" tileheight="24">)",
             ""),
         2, "orthogonal"},
        {"infinite",
         mapWith(
             R"(<map orientation="orthogonal" width="2" height="2" tilewidth="24" tileheight="24" infinite="1">)",
             ""),
         2, "infinite"},
        {"chunks",
         mapWith(kHeader, layerWith("  <data encoding=\"csv\">\n<chunk x=\"0\" y=\"0\" width=\"2\" "
                                    "height=\"2\">1,2,3,4</chunk></data>")),
         4, "infinite"},
        {"too large",
         mapWith(R"(<map width="100000" height="100000" tilewidth="24" tileheight="24">)", ""), 2,
         "too large"},
        {"csv short", mapWith(kHeader, layerWith(R"(  <data encoding="csv">1,2,3</data>)")), 4,
         "holds 3 tiles, the layer has 4"},
        {"csv long", mapWith(kHeader, layerWith(R"(  <data encoding="csv">1,2,3,4,5</data>)")), 4,
         "more tiles"},
        {"csv junk", mapWith(kHeader, layerWith(R"(  <data encoding="csv">1,x,3,4</data>)")), 4,
         "bad tile id 'x'"},
        {"csv too big",
         mapWith(kHeader, layerWith(R"(  <data encoding="csv">1,4294967296,3,4</data>)")), 4,
         "bad tile id"},
        {"xml short", mapWith(kHeader, layerWith("  <data><tile gid=\"1\"/><tile/></data>")), 4,
         "holds 2 tiles"},
        {"bad base64",
         mapWith(kHeader, layerWith("  <data encoding=\"base64\">\n   AAAA*AAA\n  </data>")), 4,
         "bad base64"},
        {"base64 short",
         mapWith(kHeader, layerWith("  <data encoding=\"base64\">AQAAAAIAAAA=</data>")), 4,
         "holds 2 tiles, the layer has 4"},
        {"base64 ragged", mapWith(kHeader, layerWith("  <data encoding=\"base64\">AQAA</data>")), 4,
         "not a whole number of tiles"},
        // zlib.compress of two ids only.
        {"zlib short",
         mapWith(kHeader, layerWith("  <data encoding=\"base64\" "
                                    "compression=\"zlib\">eJxjZGBgYAJiAAAYAAQ=</data>")),
         4, "holds 2 tiles, the layer has 4"},
        {"zlib corrupt",
         mapWith(kHeader, layerWith("  <data encoding=\"base64\" "
                                    "compression=\"zlib\">AAAAAAAAAAAAAAAA</data>")),
         4, "corrupt zlib"},
        {"gzip truncated",
         mapWith(kHeader, layerWith("  <data encoding=\"base64\" "
                                    "compression=\"gzip\">H4sIAAAAAAACA2NkYGBgAmJm</data>")),
         4, "truncated gzip"},
        {"zstd",
         mapWith(kHeader,
                 layerWith("  <data encoding=\"base64\" compression=\"zstd\">KLUv/SAQAAA=</data>")),
         4, "zstd compression is not supported"},
        {"unknown compression",
         mapWith(kHeader,
                 layerWith("  <data encoding=\"base64\" compression=\"lzma\">AAAA</data>")),
         4, "unknown compression 'lzma'"},
        {"unknown encoding", mapWith(kHeader, layerWith("  <data encoding=\"base32\">AAAA</data>")),
         4, "unknown encoding 'base32'"},
        {"no data", mapWith(kHeader, " <layer name=\"map\" width=\"2\" height=\"2\"/>"), 3,
         "no <data>"},
        {"bad int property",
         mapWith(kHeader,
                 " <tileset firstgid=\"1\" name=\"t\" tilewidth=\"24\" "
                 "tileheight=\"24\">\n  <tile id=\"0\"><properties>\n"
                 "   <property name=\"key\" type=\"int\" value=\"one\"/>\n"
                 "  </properties></tile>\n </tileset>"),
         5, "property 'key' has int value 'one'"},
        {"missing tileset", mapWith(kHeader, " <tileset firstgid=\"1\" source=\"gone.tsx\"/>"), 3,
         "cannot read tileset 'gone.tsx'"},
        {"object template",
         mapWith(kHeader,
                 " <objectgroup name=\"enemy\">\n  <object id=\"1\" "
                 "template=\"foe.tx\" x=\"1\" y=\"2\"/>\n </objectgroup>"),
         4, "templates"},
        {"bad object x",
         mapWith(kHeader,
                 " <objectgroup name=\"enemy\">\n  <object id=\"1\" x=\"nan\" "
                 "y=\"2\"/>\n </objectgroup>"),
         4, "'x' of <object>"},
        // Ids past the tiles: the tileset holds 1 to 4 (its image is 2 x 2 tiles).
        {"id past the tileset", mapWith(kHeader, kFourTiles + layerWith(kIds("1,2,\n3,999"))), 6,
         "layer 'map': tile id 999 at column 1, row 1 names no tile (its tilesets hold ids from "
         "1 to 4)"},
        {"id with every flip bit",
         mapWith(kHeader, kFourTiles + layerWith(kIds("4294967295,1,1,1"))), 5,
         "tile id 4294967295 at column 0, row 0 names no tile"},
        {"id past a tileset counted by its tiles",
         mapWith(kHeader, kFourTiles + layerWith("  <data><tile gid=\"1\"/>\n<tile gid=\"5\"/>"
                                                 "<tile/><tile/></data>")),
         6, "tile id 5 at column 1, row 0"},
        {"id below the first tileset",
         mapWith(kHeader,
                 " <tileset firstgid=\"3\" name=\"t\" tilewidth=\"24\" tileheight=\"24\" "
                 "tilecount=\"4\"/>\n" +
                     layerWith(kIds("0,3,2,0"))),
         5, "tile id 2 at column 0, row 1 names no tile (its tilesets hold ids from 3 to 6)"},
        {"no tileset", mapWith(kHeader, layerWith(kIds("0,0,0,1"))), 4,
         "tile id 1 at column 1, row 1 names no tile (the map has no tileset)"},
        {"huge object y",
         mapWith(kHeader,
                 " <objectgroup name=\"enemy\">\n  <object id=\"1\" x=\"0\" "
                 "y=\"-4e56\"/>\n </objectgroup>"),
         4, "'y' of <object>"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::string path = dir.write("maps/broken.tmx", c.text).string();
        Result<TmxMapInfo> map = TmxParser::loadFile(path);
        ASSERT_FALSE(map.ok()) << c.what;
        EXPECT_EQ(map.error().file, path) << c.what;
        if (c.line > 0) {
            EXPECT_EQ(map.error().line, c.line) << c.what << ": " << map.error().text();
        }
        EXPECT_NE(map.error().message.find(c.message), std::string::npos)
            << c.what << ": " << map.error().text();
    }
}

TEST(TmxParserTest, ErrorsInsideATilesetNameTheTilesetFile) {
    test::TempDir dir;
    dir.write("tiles/bad.tsx",
              "<?xml version=\"1.0\"?>\n<tileset name=\"bad\" tilewidth=\"24\">\n</tileset>\n");
    std::string path =
        dir.write("maps/m.tmx",
                  mapWith(kHeader, " <tileset firstgid=\"1\" source=\"../tiles/bad.tsx\"/>"))
            .string();
    Result<TmxMapInfo> map = TmxParser::loadFile(path);
    ASSERT_FALSE(map.ok());
    EXPECT_EQ(map.error().file, (dir.path() / "tiles/bad.tsx").string());
    EXPECT_EQ(map.error().line, 2);
    EXPECT_NE(map.error().message.find("'tileheight'"), std::string::npos) << map.error().text();
}

TEST(TmxParserTest, MissingMapFile) {
    Result<TmxMapInfo> map = TmxParser::loadFile(kFixtures + "absent.tmx");
    ASSERT_FALSE(map.ok());
    EXPECT_EQ(map.error().file, kFixtures + "absent.tmx");
    EXPECT_NE(map.error().message.find("cannot open"), std::string::npos);
}

TEST(TmxParserTest, CompressedDataLongerThanTheLayerIsRefused) {
    // zlib.compress of 8 ids for a layer of 4; the decoder must stop at the layer's size.
    Result<TmxMapInfo> map = TmxParser::parse(
        mapWith(kHeader,
                layerWith("<data encoding=\"base64\" "
                          "compression=\"zlib\">eJxjZGBgYAJiZiBmAWJWIGYDYnYg5gBiAAIAACU=</data>")),
        "/m/long.tmx");
    ASSERT_FALSE(map.ok());
    EXPECT_NE(map.error().message.find("more tiles"), std::string::npos) << map.error().text();
}

}  // namespace
}  // namespace ld
