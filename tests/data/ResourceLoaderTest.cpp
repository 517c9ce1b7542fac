#include "data/ResourceLoader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/StdProviders.h"
#include "data/TableFormat.h"
#include "platform/app/MessageBox.h"
#include "platform/files/FileUtils.h"
#include "support/BadTables.h"
#include "support/TempDir.h"

namespace {

// A row: column key -> integer (written masked) or string (written as it is).
struct Cell {
    bool isText;
    int number;
    std::string text;
};
using Row = std::map<std::string, Cell>;

Cell num(int v) {
    return {false, v, {}};
}
Cell str(std::string s) {
    return {true, 0, std::move(s)};
}

std::string tablePlist(const std::vector<Row>& rows) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>configList</key>\n<array>\n";
    for (const Row& r : rows) {
        s += "<dict>\n";
        for (const auto& [key, cell] : r) {
            s += "<key>" + key + "</key>";
            s += cell.isText ? "<string>" + cell.text + "</string>\n"
                             : "<integer>" + std::to_string(TableFormat::mask(cell.number)) +
                                   "</integer>\n";
        }
        s += "</dict>\n";
    }
    return s + "</array>\n</dict>\n</plist>\n";
}

Row levelRow(int id, int star, std::string desc) {
    return {{"id", num(id)},           {"star", num(star)},           {"targetType", num(1)},
            {"targetCount", num(500)}, {"targetType2", num(0)},       {"targetCount2", num(0)},
            {"targetType3", num(0)},   {"targetCount3", num(0)},      {"awradType", num(4)},
            {"awardCount", num(7)},    {"desc", str(std::move(desc))}};
}

class ResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ld::FileUtils::getInstance().setResourceRoot(dir.path()); }
    void TearDown() override {
        GameData::clear();
        ld::FileUtils::getInstance().setResourceRoot({});
    }

    void writeAllTables() {
        dir.write("config/skill.plist", tablePlist({{{"id", num(1)},
                                                     {"type", num(1)},
                                                     {"harm", num(1)},
                                                     {"interval", num(0)},
                                                     {"speed", num(14)}}}));
        dir.write("config/level.plist",
                  tablePlist({levelRow(1, 1, "第一关"), levelRow(2, 2, "a"), levelRow(2, 3, "b")}));
        dir.write(
            "config/selectLevel.plist",
            tablePlist({{{"id", num(1)}, {"x", num(-20)}, {"y", num(300)}, {"order", num(1)}}}));
        dir.write("config/role.plist", tablePlist({{{"id", num(1)},
                                                    {"hp", num(1)},
                                                    {"baseAttack", num(1)},
                                                    {"expertAttack", num(2)},
                                                    {"name", num(1)},
                                                    {"attackDesc", str("x &amp; y")},
                                                    {"priceType", num(2)},
                                                    {"price", num(0)}}}));
        dir.write("config/rolelevel.plist", tablePlist({{{"id", num(1)},
                                                         {"redBagAdd", num(0)},
                                                         {"sprintTimeAdd", num(0)},
                                                         {"scoreAdd", num(0)},
                                                         {"expendType", num(1)},
                                                         {"expendCount", num(100)}}}));
        dir.write("config/quest.plist", tablePlist({{{"id", num(33)},
                                                     {"targetType", num(1)},
                                                     {"targetCount", num(3)},
                                                     {"awardType", num(4)},
                                                     {"awardCount", num(50)},
                                                     {"desc", str("q")}}}));
        dir.write("config/shopItem.plist", tablePlist({{{"index", num(1)},
                                                        {"id", num(4)},
                                                        {"count", num(100)},
                                                        {"priceType", num(2)},
                                                        {"price", num(6)},
                                                        {"desc", str("")}}}));
        Row day = {{"id", num(1)},          {"awardType1", num(4)},  {"awardCount1", num(100)},
                   {"awardType2", num(0)},  {"awardCount2", num(0)}, {"awardType3", num(0)},
                   {"awardCount3", num(0)}, {"consumeType", num(0)}, {"consumeCount", num(0)},
                   {"icon", num(1)},        {"desc", str("d")}};
        dir.write("config/loginGiftBag.plist", tablePlist({day}));
        std::vector<Row> props;
        for (int index : {3, 1, 2}) {
            props.push_back({{"index", num(index)},
                             {"itemId", num(index == 2 ? 9 : index)},
                             {"itemCount", num(1)},
                             {"priceType", num(1)},
                             {"price", num(100 * index)},
                             {"itemName", str("item" + std::to_string(index))}});
        }
        dir.write("config/property.plist", tablePlist(props));
    }

    ld::test::TempDir dir;
};

TEST_F(ResourceLoaderTest, LoadsEveryTableWithUnmaskedIntegersAndExactStrings) {
    writeAllTables();
    auto loaded = ResourceLoader::LoaderRes();
    ASSERT_TRUE(loaded) << loaded.error().text();
    EXPECT_EQ(loaded.value(), 1);

    ASSERT_NE(GameData::pStdSkillProvider, nullptr);
    EXPECT_EQ(GameData::pStdSkillProvider->getStdSkillByID(1)->speed, 14);
    const StdLevel* first = GameData::pStdLevelProvider->getStdLevelById(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->targetCount, 500);
    EXPECT_EQ(first->awardCount, 7);
    EXPECT_EQ(first->desc, "第一关");
    EXPECT_EQ(GameData::pStdSelectLevelProvider->getStdSelectLevelById(1)->x, -20);
    EXPECT_EQ(GameData::pStdRoleProvider->getStdRoleById(1)->attackDesc, "x & y");
    EXPECT_EQ(GameData::pStdQuestProvider->getCount(), 1);
    EXPECT_EQ(GameData::pStdloginAwardProvider->getCount(), 1);
}

TEST_F(ResourceLoaderTest, LookupsFollowFileOrderAndTheirKeyColumn) {
    writeAllTables();
    auto loaded = ResourceLoader::LoaderRes();
    ASSERT_TRUE(loaded) << loaded.error().text();
    EXPECT_EQ(loaded.value(), 1);

    // A duplicated id finds its first row.
    EXPECT_EQ(GameData::pStdLevelProvider->getStdLevelById(2)->star, 2);
    EXPECT_EQ(GameData::pStdLevelProvider->getStdLevelById(3), nullptr);
    // Index, not item id, and not file position.
    EXPECT_EQ(GameData::pStdPropertyProvider->getStdPropertyById(2)->itemId, 9);
    EXPECT_EQ(GameData::pStdPropertyProvider->getStdPropertyById(3)->price, 300);
    EXPECT_EQ(GameData::pStdShopItemProvider->getStdShopItemById(1)->count, 100);
    EXPECT_EQ(GameData::pStdShopItemProvider->getStdShopItemById(0), nullptr);
    // An empty table answers nothing (the reader never makes one, but a provider allows it).
    StdQuestProvider empty{StdQuestProvider::Records{}};
    EXPECT_EQ(empty.getCount(), 0);
    EXPECT_EQ(empty.getStdQuestById(33), nullptr);
}

TEST_F(ResourceLoaderTest, BrokenTablesAreRefusedNamingTheFileAndLine) {
    for (const ld::test::BadTable& bad : ld::test::badLevelTables()) {
        SCOPED_TRACE(bad.what);
        writeAllTables();
        dir.write("config/level.plist", bad.text);
        auto loaded = ResourceLoader::LoaderRes();
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.error().text(), bad.refusal("config/level.plist"));
        GameData::clear();
    }
    writeAllTables();
    std::filesystem::remove(dir.path() / "config/level.plist");
    auto missing = ResourceLoader::LoaderRes();
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().file, "config/level.plist");
}

TEST_F(ResourceLoaderTest, IntegersMayBeSpelledAsTextOrUnsignedAndExtraKeysAreIgnored) {
    const uint32_t masked = static_cast<uint32_t>(TableFormat::mask(7));
    const std::string spellings[] = {
        "<string>" + std::to_string(TableFormat::mask(7)) + "</string>",
        "<integer>" + std::to_string(masked) + "</integer>",
        "<integer>0x" +
            [&] {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%X", masked);
                return std::string(hex);
            }() +
            "</integer>",
    };
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        writeAllTables();
        std::string text = ld::test::levelTable({{"awardCount", spelling}});
        text.insert(text.find("</dict>"), "<key>note</key><string>x</string>\n");
        dir.write("config/level.plist", text);
        auto loaded = ResourceLoader::LoaderRes();
        ASSERT_TRUE(loaded) << loaded.error().text();
        EXPECT_EQ(GameData::pStdLevelProvider->getStdLevelById(1)->awardCount, 7);
        GameData::clear();
    }
}

TEST(ResourceLoaderAnalysis, CellsReadUnmaskedAndWhatIsNoNumberReadsZeroNotTheMask) {
    const ld::Value row(ld::ValueMap{{"n", ld::Value(TableFormat::mask(7))},
                                     {"text", ld::Value(std::to_string(TableFormat::mask(-3)))},
                                     {"word", ld::Value("lots")},
                                     {"desc", ld::Value("a & b")}});
    EXPECT_EQ(ResourceLoader::AnalysisInt(row, "n"), 7);
    EXPECT_EQ(ResourceLoader::AnalysisInt(row, "text"), -3);
    EXPECT_EQ(ResourceLoader::AnalysisInt(row, "word"), 0);
    EXPECT_EQ(ResourceLoader::AnalysisInt(row, "missing"), 0);
    EXPECT_EQ(ResourceLoader::AnalysisString(row, "desc"), "a & b");
}

TEST_F(ResourceLoaderTest, IdsBelowOneShowTheErrorBoxExceptForTheShop) {
    writeAllTables();
    ASSERT_TRUE(ResourceLoader::LoaderRes());
    ld::MessageBox::setRecording(true);
    ld::MessageBox::clearRecorded();
    EXPECT_EQ(GameData::pStdShopItemProvider->getStdShopItemById(0), nullptr);
    EXPECT_EQ(GameData::pStdSkillProvider->getStdSkillByID(0), nullptr);
    EXPECT_TRUE(ld::MessageBox::recorded().empty());
    EXPECT_EQ(GameData::pStdQuestProvider->getStdQuestById(0), nullptr);
    EXPECT_EQ(GameData::pStdLevelProvider->getStdLevelById(-4), nullptr);
    EXPECT_EQ(GameData::pStdPropertyProvider->getStdPropertyById(0), nullptr);
    using Record = ld::MessageBox::Record;
    EXPECT_EQ(ld::MessageBox::recorded(),
              (std::vector<Record>{{"StdQuest* StdQuestProvider::getStdQuestById(id < 1)", "error"},
                                   {"StdLevel* getStdLevelById(id < 1)", "error"},
                                   {"StdPropertyProvider::getStdPropertyById(id < 1)", "error"}}));
    ld::MessageBox::clearRecorded();
    ld::MessageBox::setRecording(false);
}

TEST_F(ResourceLoaderTest, ClearDropsEveryProvider) {
    writeAllTables();
    ASSERT_TRUE(ResourceLoader::LoaderRes());
    GameData::clear();
    EXPECT_EQ(GameData::pStdSkillProvider, nullptr);
    EXPECT_EQ(GameData::pStdLevelProvider, nullptr);
    EXPECT_EQ(GameData::pStdPropertyProvider, nullptr);
}

}  // namespace
