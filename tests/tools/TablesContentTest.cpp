#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/StdProviders.h"
#include "platform/files/FileUtils.h"

// The rules the game's code takes for granted about its data, checked on what the game
// itself loads from the committed Resources/.
namespace {

bool grantsSomething(int kind) {
    // Role::buyItem does nothing for 5, 6, 7 and for anything outside 1..12.
    return (kind >= 1 && kind <= 4) || (kind >= 8 && kind <= 12);
}

// An award slot is either empty (kind 0, count 0) or a kind that grants a positive amount
// (advanced bullets may also be -1, unlimited).
void expectAward(int kind, int count, const std::string& where) {
    if (kind == 0) {
        EXPECT_EQ(count, 0) << where << ": an empty award slot with a count";
        return;
    }
    EXPECT_TRUE(grantsSomething(kind)) << where << ": award kind " << kind << " grants nothing";
    EXPECT_TRUE(count > 0 || (kind == 1 && count == -1)) << where << ": count " << count;
}

size_t characters(const std::string& utf8) {
    size_t n = 0;
    for (char c : utf8) {
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return n;
}

class TablesContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ld::FileUtils::getInstance().setResourceRoot(LD_SOURCE_ROOT "/Resources");
        auto tables = ResourceLoader::LoaderRes();
        error = tables ? "" : tables.error().text();
    }
    static void TearDownTestSuite() {
        GameData::clear();
        ld::FileUtils::getInstance().setResourceRoot({});
    }
    void SetUp() override { ASSERT_EQ(error, ""); }

    static inline std::string error;
};

TEST_F(TablesContentTest, LevelsAreOneToTwentyWithReachableKindsOfTargets) {
    const auto& levels = GameData::pStdLevelProvider->getRecords();
    ASSERT_EQ(levels.size(), 20u);
    std::set<int> kindsUsed;
    int lastDistance = 0;
    int lastStar = 1;
    for (size_t i = 0; i < levels.size(); ++i) {
        const StdLevel& l = *levels[i];
        const std::string where = "level " + std::to_string(l.id);
        EXPECT_EQ(l.id, static_cast<int>(i) + 1);
        const int targets[3][2] = {{l.targetType, l.targetCount},
                                   {l.targetType2, l.targetCount2},
                                   {l.targetType3, l.targetCount3}};
        std::set<int> kinds;
        for (const auto& [kind, count] : targets) {
            if (kind == 0) {
                EXPECT_EQ(count, 0) << where;
                continue;
            }
            // Any other kind counts as met, which would silently drop the target.
            EXPECT_TRUE(kind >= 1 && kind <= 4) << where << ": target kind " << kind;
            EXPECT_GT(count, 0) << where;
            EXPECT_TRUE(kinds.insert(kind).second) << where << ": kind " << kind << " twice";
            // The level prompt shows only the description, so it must name every target.
            EXPECT_NE(l.desc.find(std::to_string(count)), std::string::npos)
                << where << ": the description does not mention " << count;
            if (kind == 1) {
                EXPECT_GE(count, lastDistance) << where << ": shorter than the level before";
                lastDistance = count;
            }
        }
        EXPECT_FALSE(kinds.empty()) << where << " would be reached on its first frame";
        kindsUsed.insert(kinds.begin(), kinds.end());
        EXPECT_GT(l.awardCount, 0) << where;
        EXPECT_TRUE(l.star >= 1 && l.star <= 3) << where;
        EXPECT_GE(l.star, lastStar) << where << ": easier than the level before";
        lastStar = l.star;
        // The prompt's description box holds four lines of about fourteen characters.
        EXPECT_FALSE(l.desc.empty()) << where;
        EXPECT_LE(characters(l.desc), 48u) << where;
    }
    EXPECT_EQ(kindsUsed, (std::set<int>{1, 2, 3, 4}));
}

// The endless mode draws slots 1-2 from star-1 levels (slot 2 never takes level 1), slot 3
// from star-2 levels among 3..16 and slots 4-5 from star-3 levels among 17..20, retrying
// until a draw fits. Each slot must accept at least a quarter of its candidates, so a draw
// ends after four tries on average.
TEST_F(TablesContentTest, EndlessDrawFindsEverySlotQuickly) {
    struct Slot {
        int slot, first, last, candidates, star;
    };
    const Slot slots[] = {
        {1, 1, 16, 16, 1}, {2, 2, 16, 16, 1}, {3, 3, 16, 16, 2}, {4, 17, 20, 4, 3}};
    for (const Slot& s : slots) {
        int fitting = 0;
        for (int id = s.first; id <= s.last; ++id) {
            const StdLevel* l = GameData::pStdLevelProvider->getStdLevelById(id);
            ASSERT_NE(l, nullptr);
            fitting += l->star == s.star;
        }
        EXPECT_GE(fitting * 4, s.candidates)
            << "slot " << s.slot << ": " << fitting << " of " << s.candidates << " fit";
    }
}

TEST_F(TablesContentTest, LevelButtonsSitApartInsideTheRouteMaps) {
    const auto& buttons = GameData::pStdSelectLevelProvider->getRecords();
    ASSERT_EQ(buttons.size(), 20u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const StdSelectLevel& b = *buttons[i];
        EXPECT_EQ(b.id, static_cast<int>(i) + 1);
        // Clear of the route arrows at the left and right edges, the close button at the top
        // right and the marker drawn above the next level's button.
        EXPECT_TRUE(b.x >= 90 && b.x <= 710 && b.y >= 50 && b.y <= 410)
            << "level " << b.id << " at " << b.x << ", " << b.y;
        for (size_t j = 0; j < i; ++j) {
            const StdSelectLevel& o = *buttons[j];
            if ((o.id - 1) / 10 != (b.id - 1) / 10) {
                continue;
            }
            EXPECT_GE(std::hypot(b.x - o.x, b.y - o.y), 60.0)
                << "levels " << o.id << " and " << b.id << " overlap";
        }
    }
}

TEST_F(TablesContentTest, RoleLevelsGrowAndEveryUpgradeCanBePaid) {
    ASSERT_EQ(GameData::pStdRoleProvider->getCount(), 3);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_NE(GameData::pStdRoleProvider->getStdRoleById(id), nullptr) << id;
    }
    const auto& levels = GameData::pStdRoleLevelProvider->getRecords();
    ASSERT_EQ(levels.size(), 100u);
    const StdRoleLevel* prev = nullptr;
    for (size_t i = 0; i < levels.size(); ++i) {
        const StdRoleLevel& l = *levels[i];
        const std::string where = "role level " + std::to_string(l.id);
        EXPECT_EQ(l.id, static_cast<int>(i) + 1);
        if (l.id < 100) {
            EXPECT_EQ(l.expendType, 1) << where;
            EXPECT_GT(l.expendCount, 0) << where;
        }
        if (prev) {
            EXPECT_GE(l.redBagAdd, prev->redBagAdd) << where;
            EXPECT_GE(l.sprintTimeAdd, prev->sprintTimeAdd) << where;
            EXPECT_GE(l.scoreAdd, prev->scoreAdd) << where;
            if (l.id < 100) {
                EXPECT_GE(l.expendCount, prev->expendCount) << where;
            }
        }
        // A red packet is worth int(10 * bonus + 10); the panel's percentage must give the
        // same worth whether that sum is done in float or in double.
        float bonus = static_cast<float>(l.redBagAdd) / 100.0f;
        int inFloat = static_cast<int>(10.0f * bonus + 10.0f);
        int inDouble = static_cast<int>(10.0 * static_cast<double>(bonus) + 10.0);
        EXPECT_EQ(inFloat, 10 + l.redBagAdd / 10) << where;
        EXPECT_EQ(inDouble, 10 + l.redBagAdd / 10) << where;
        prev = &l;
    }
    EXPECT_EQ(levels.front()->redBagAdd, 0);
    EXPECT_GT(levels.back()->redBagAdd, 0);
}

TEST_F(TablesContentTest, TheDailyQuestIsReachableAndPays) {
    const StdQuest* q = GameData::pStdQuestProvider->getStdQuestById(33);
    ASSERT_NE(q, nullptr);
    // Kind 5 reads the run score while it is 0, and kind 2's counter is never reset.
    EXPECT_TRUE(q->targetType == 1 || q->targetType == 3 || q->targetType == 4 ||
                (q->targetType >= 6 && q->targetType <= 9))
        << q->targetType;
    EXPECT_GT(q->targetCount, 0);
    EXPECT_FALSE(q->desc.empty());
    expectAward(q->awardType, q->awardCount, "quest 33");
    EXPECT_NE(q->awardType, 0);
    for (const auto& other : GameData::pStdQuestProvider->getRecords()) {
        EXPECT_TRUE(other->targetType >= 1 && other->targetType <= 9) << "quest " << other->id;
        expectAward(other->awardType, other->awardCount, "quest " + std::to_string(other->id));
    }
}

TEST_F(TablesContentTest, LoginWeekHasSevenDaysWithBundleDaysTwoAndFive) {
    const auto& days = GameData::pStdloginAwardProvider->getRecords();
    ASSERT_EQ(days.size(), 7u);
    for (size_t i = 0; i < days.size(); ++i) {
        const StdloginAward& d = *days[i];
        const std::string where = "login day " + std::to_string(d.id);
        EXPECT_EQ(d.id, static_cast<int>(i) + 1);
        EXPECT_EQ(d.consumeType, (d.id == 2 || d.id == 5) ? 2 : 0) << where;
        expectAward(d.awardType1, d.awardCount1, where + " award 1");
        expectAward(d.awardType2, d.awardCount2, where + " award 2");
        expectAward(d.awardType3, d.awardCount3, where + " award 3");
        EXPECT_NE(d.awardType1, 0) << where << " shows its first award and must have one";
        // The cell shows the icon with the first award's count.
        EXPECT_EQ(d.icon, d.awardType1) << where;
        EXPECT_FALSE(d.desc.empty()) << where;
    }
}

TEST_F(TablesContentTest, PreRunItemsShopRowAndBulletSpeed) {
    ASSERT_EQ(GameData::pStdPropertyProvider->getCount(), 3);
    for (int index = 1; index <= 3; ++index) {
        const StdProperty* p = GameData::pStdPropertyProvider->getStdPropertyById(index);
        ASSERT_NE(p, nullptr) << index;
        expectAward(p->itemId, p->itemCount, "item " + std::to_string(index));
        EXPECT_EQ(p->priceType, 1) << index;
        EXPECT_GT(p->price, 0) << index;
        EXPECT_FALSE(p->itemName.empty()) << index;
    }
    EXPECT_NE(GameData::pStdShopItemProvider->getStdShopItemById(1), nullptr);
    const StdSkill* bullet = GameData::pStdSkillProvider->getStdSkillByID(1);
    ASSERT_NE(bullet, nullptr);
    // Launched with power 18 the bullet adds 3.6 px; it must outrun the runner's 8 px.
    EXPECT_GT(bullet->speed + 3.6, 8.0);
}

}  // namespace
