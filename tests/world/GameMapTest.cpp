#include "world/GameMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "data/Analytics.h"
#include "platform/core/Random.h"
#include "platform/tilemap/TMXTiledMap.h"

namespace ld {
namespace {

constexpr int kAward = CustomMap::kAwardMapId;

// The stars of the shipped level table.
const std::vector<int> kShippedStars = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3};

class GameMapTest : public test::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        for (const char* p :
             {"back1_0.jpg", "back1_1.png", "back1_2.png", "back2_0.jpg", "back2_2.png",
              "back3_0.jpg", "back3_1.png", "back3_2.png", "back101_0.jpg"}) {
            addPicture(std::string("map/mapBack/") + p, 800, 480);
        }
        Analytics::start("0123456789abcdef01234567", "test");
        m_previousSink = Analytics::setSink(
            [this](const Analytics::Report& r) { reports.push_back(r.kind + " " + r.level); });
        writeFlatMap(kAward, 60);
    }
    void TearDown() override {
        Analytics::setSink(m_previousSink);
        Analytics::end();
        WorldFixture::TearDown();
    }

    // Level L's map is 40 + L columns wide, so that a shown map tells which level it is.
    void writeLevels(int first, int last) {
        for (int id = first; id <= last; ++id) {
            writeFlatMap(id, 40 + id);
        }
    }
    [[nodiscard]] static int levelOf(const TMXTiledMap* m) {
        return m ? static_cast<int>(m->getMapSize().width) - 40 : -1;
    }
    [[nodiscard]] std::vector<int> endlessLevels() const {
        std::vector<int> levels;
        for (int slot = 1; slot <= GameMap::kEndlessSlots; ++slot) {
            auto it = map->getMapCache().find(slot);
            levels.push_back(it == map->getMapCache().end() ? 0 : levelOf(it->second.get()));
        }
        return levels;
    }
    [[nodiscard]] std::vector<int> shownSets() const {
        std::vector<int> sets;
        for (int s : {1, 2, 3, 101}) {
            if (map->getBackLayer()->getSet(s)->getParent()) {
                sets.push_back(s);
            }
        }
        return sets;
    }
    void startEndless() {
        installLevels(kShippedStars);
        writeLevels(1, 20);
        Role::getInstance()->gameMode = 2;
        Random::seed(kSeed);
        map->showMap(1);
    }
    // Moves the camera to x as the runner's steps do, one map move per 8 px, and stops at a
    // map change.
    void runTo(int x) {
        GameCamera* camera = GameCamera::getInstance();
        const int id = map->getMapId();
        while (camera->getX() < x && camera->scrolling && map->getMapId() == id) {
            camera->x += 8;
            map->moveMap(camera->getX(), 0);
        }
    }
    void finishFades() {
        for (int i = 0; i < 80; ++i) {
            map->getBackLayer()->moveBack();
        }
    }

    std::vector<std::string> reports;

private:
    Analytics::Sink m_previousSink;
};

TEST_F(GameMapTest, TheBackgroundLiesUnderTheRootAndTheFourLayersKeepTheirOrder) {
    const auto& children = scene->getChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].get(), map->getBackLayer());
    EXPECT_EQ(children[1].get(), map->getRoot());
    const auto& layers = map->getRoot()->getChildren();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].get(), map->getMapLayer());
    EXPECT_EQ(layers[1].get(), map->getObjectLayer());
    EXPECT_EQ(layers[2].get(), map->getEffectLayer());
    EXPECT_EQ(layers[3].get(), map->getTextLayer());

    RefPtr<Node> other = Node::create();
    map->setDisplayContainer(other.get());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(map->getRoot()->getParent(), other.get());
    map->setMapLayerRootPoint(3, -2);
    EXPECT_EQ(map->getRoot()->getPosition(), Vec2(3, -2));
    map->setDisplayContainer(nullptr);
    EXPECT_EQ(map->getRoot()->getParent(), nullptr);
    EXPECT_EQ(map->getBackLayer()->getParent(), nullptr);
}

TEST_F(GameMapTest, ACampaignLevelShowsItsMapWithItsBackgroundAndReportsItsStart) {
    struct Case {
        int id, set;
        const char* report;  // null: none
    };
    const Case cases[] = {
        {1, 1, "levelStart 第1关"},   {10, 1, "levelStart 第10关"},
        {11, 2, "levelStart 第11关"}, {12, 2, "levelStart 第12关"},
        {20, 2, "levelStart 第20关"}, {0, 1, nullptr}};  // the tutorial is not a level
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        mapPublished.withdraw();
        map = GameMap::create();
        mapPublished.publish(map.get());
        reports.clear();
        clearChanges();
        writeLevels(c.id, c.id);
        Role::getInstance()->gameMode = 1;
        Role::getInstance()->levelId = c.id;
        map->showMap(c.id);
        EXPECT_EQ(map->getMapId(), c.id);
        EXPECT_EQ(levelOf(map->getCurrentMap()), c.id);
        EXPECT_EQ(map->getCurrentMap()->getParent(), map->getMapLayer());
        EXPECT_EQ(map->getMapWidth(), 24 * (40 + c.id));
        EXPECT_EQ(GameCamera::getInstance()->getX(), 0);
        EXPECT_EQ(GameCamera::getInstance()->maxX, 24 * (40 + c.id) - 800);
        EXPECT_EQ(map->getBackLayer()->getBackId(), c.set);
        EXPECT_EQ(shownSets(), std::vector<int>{c.set});
        EXPECT_EQ(changes(), (std::vector<std::pair<int, int>>{{c.id, 0}}));
        EXPECT_EQ(map->getMapCache().size(), 2u);
        EXPECT_EQ(map->getSwitchPoint(), 0);
        std::vector<std::string> expected;
        if (c.report) {
            expected.push_back(c.report);
        }
        EXPECT_EQ(reports, expected);
    }
}

TEST_F(GameMapTest, TheAwardMapIsEnteredAndLeftWithItsOwnBackgroundAndReports) {
    writeLevels(12, 12);
    Role::getInstance()->levelId = 12;
    map->showMap(12);
    gameMs = 5000;
    map->startConvertBack(1, 1600);
    EXPECT_TRUE(map->getIsAwardLeveConvert());
    reports.clear();

    map->chanageGameMap(kAward, 12);
    EXPECT_EQ(map->getMapId(), kAward);
    EXPECT_EQ(map->getCurrentMap(), map->getMapCache().at(kAward).get());
    EXPECT_EQ(map->getMapLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(shownSets(), std::vector<int>{101});
    EXPECT_FALSE(map->getIsAwardLeveConvert());  // the new set ends the fade
    EXPECT_EQ(map->getSavedBack(), 2);

    map->chanageGameMap(12, kAward);
    EXPECT_EQ(levelOf(map->getCurrentMap()), 12);
    EXPECT_EQ(shownSets(), std::vector<int>{2});
    EXPECT_EQ(reports, (std::vector<std::string>{"levelStart 奖励关卡", "levelFinish 奖励关卡"}));
    EXPECT_EQ(changes(), (std::vector<std::pair<int, int>>{{12, 0}, {kAward, 12}, {12, kAward}}));
}

TEST_F(GameMapTest, MapsAreLoadedOnceForTheRunAndKeptThroughChanges) {
    writeLevels(5, 5);
    map->showMap(5);
    const TMXTiledMap* level = map->getCurrentMap();
    const TMXTiledMap* award = map->getMapCache().at(kAward).get();
    writeFlatMap(5, 90);  // a change on disk is not seen: nothing is read again
    map->showMap(5);
    map->chanageGameMap(kAward, 5);
    map->chanageGameMap(5, kAward);
    EXPECT_EQ(map->getCurrentMap(), level);
    EXPECT_EQ(map->getMapCache().at(kAward).get(), award);
    EXPECT_EQ(levelOf(level), 5);
    EXPECT_EQ(map->getMapLayer()->getChildrenCount(), 1u);
}

TEST_F(GameMapTest, BadIdsAndMissingMapsShowTheErrorBoxAndChangeNothingElse) {
    map->showMap(7);  // no file for level 7
    EXPECT_EQ(map->getCurrentMap(), nullptr);
    EXPECT_EQ(map->getMapId(), 7);
    EXPECT_EQ(map->getMapLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(map->getBackLayer()->getBackId(), 0);
    EXPECT_EQ(MessageBox::recorded(),
              (std::vector<MessageBox::Record>{{"GameMap::findMapById", "error"}}));
    EXPECT_EQ(map->getMapCache().count(7), 0u);

    MessageBox::clearRecorded();
    map->createGameMap(-1);
    EXPECT_EQ(MessageBox::recorded(),
              (std::vector<MessageBox::Record>{{"GameMugenLevelMap::createGameMap", "error"}}));
    EXPECT_EQ(map->getMapId(), 7);
    EXPECT_EQ(map->findMapById(kAward), map->getMapCache().at(kAward).get());
}

TEST_F(GameMapTest, TheEndlessDrawFillsFiveSlotsByStarForAKnownSeed) {
    startEndless();
    const std::vector<int> levels = endlessLevels();
    EXPECT_EQ(levels, (std::vector<int>{3, 5, 15, 18, 17}));
    const int stars[] = {1, 1, 2, 3, 3};
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(kShippedStars[static_cast<size_t>(levels[i] - 1)], stars[i]) << "slot " << i + 1;
    }
    EXPECT_EQ(map->getMapCache().size(), 6u);
    EXPECT_EQ(map->getMapId(), 1);
    EXPECT_EQ(levelOf(map->getCurrentMap()), levels[0]);
    EXPECT_EQ(map->getSwitchPoint(), 24 * (40 + levels[0]) - 816);
    EXPECT_TRUE(reports.empty());
}

TEST_F(GameMapTest, AnEndlessCandidateEqualToAFilledSlotNumberIsDrawnAgain) {
    // Star 1 only for levels 1 and 2: slot 2 can never be level 1 (slot 1 sits under key 1).
    installLevels({1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3});
    writeLevels(1, 20);
    Role::getInstance()->gameMode = 2;
    for (int seed = 1; seed <= 20; ++seed) {
        Random::seed(seed);
        map->cacheMap(1);
        EXPECT_EQ(endlessLevels()[1], 2) << seed;
    }
}

TEST_F(GameMapTest, ATableThatCannotFillASlotStopsTheDrawWithAMessage) {
    struct Case {
        std::vector<int> stars;
        const char* message;
    };
    const Case cases[] = {
        {{1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3},
         "config/level.plist: no level of star 1 among levels 1 to 16 for endless slot 2"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3},
         "config/level.plist: no level of star 2 among levels 1 to 16 for endless slot 3"},
        {{1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2},
         "config/level.plist: no level of star 3 among levels 17 to 20 for endless slot 4"},
        {{}, "config/level.plist: no level of star 1 among levels 1 to 16 for endless slot 1"},
    };
    writeLevels(1, 20);
    Role::getInstance()->gameMode = 2;
    for (const Case& c : cases) {
        installLevels(c.stars);
        MessageBox::clearRecorded();
        map->cacheMap(1);  // returns: the draw does not loop
        EXPECT_EQ(MessageBox::recorded(), (std::vector<MessageBox::Record>{{c.message, "error"}}));
        EXPECT_EQ(map->getMapCache().count(kAward), 1u);
    }
}

TEST_F(GameMapTest, TheEndlessChainSwitchesAtWidthLess816AndSlotFiveLeadsBackToOne) {
    startEndless();
    const std::vector<int> levels = endlessLevels();
    clearChanges();
    for (int slot = 1; slot <= 5; ++slot) {
        SCOPED_TRACE(slot);
        const int switchAt = 24 * (40 + levels[static_cast<size_t>(slot - 1)]) - 816;
        ASSERT_EQ(map->getSwitchPoint(), switchAt);
        runTo(switchAt - 8);
        ASSERT_EQ(map->getMapId(), slot);
        runTo(switchAt);
        const int next = slot == 5 ? 1 : slot + 1;
        EXPECT_EQ(map->getMapId(), next);
        EXPECT_EQ(levelOf(map->getCurrentMap()), levels[static_cast<size_t>(next - 1)]);
        EXPECT_EQ(changes().back(), std::make_pair(next, slot));
        EXPECT_EQ(GameCamera::getInstance()->getX(), 0);
        EXPECT_TRUE(map->getBackLayer()->isCrossFading());
        finishFades();
        EXPECT_EQ(shownSets().size(), 1u) << "the old set is gone once the fade is over";
    }
}

TEST_F(GameMapTest, NoEndlessSwitchOnTheAwardMapOrWhileAFlightIsUnderWay) {
    startEndless();
    const int switchAt = map->getSwitchPoint();
    inFlight = true;
    runTo(switchAt + 48);
    EXPECT_EQ(map->getMapId(), 1);
    inFlight = false;

    // The flight ends on the award map; its end is never a switch point.
    map->chanageGameMap(kAward, 1);
    EXPECT_EQ(map->getSwitchPoint(), 0);
    runTo(2000);
    EXPECT_EQ(map->getMapId(), kAward);
}

TEST_F(GameMapTest, BackFromTheAwardMapTheSlotKeepsItsBackgroundAndSwitchesAgain) {
    startEndless();
    finishFades();
    const int set = map->getBackLayer()->getBackId();
    map->chanageGameMap(kAward, 1);
    EXPECT_EQ(shownSets(), std::vector<int>{101});
    EXPECT_EQ(map->getSavedBack(), set);

    map->chanageGameMap(1, kAward);
    EXPECT_EQ(map->getBackLayer()->getBackId(), set);
    EXPECT_FALSE(map->getBackLayer()->isCrossFading());
    EXPECT_EQ(shownSets(), std::vector<int>{set});
    EXPECT_EQ(map->getSavedBack(), 0);
    const int switchAt = map->getSwitchPoint();
    EXPECT_EQ(switchAt, map->getMapWidth() - 816);

    // The runner comes back where it took off, and the camera passes the point again.
    GameCamera::getInstance()->x = switchAt - 400;
    runTo(switchAt);
    EXPECT_EQ(map->getMapId(), 2);
    EXPECT_TRUE(map->getBackLayer()->isCrossFading());
}

TEST_F(GameMapTest, TheShippedMapsChainInAnEndlessRun) {
    FileUtils::getInstance().setResourceRoot(LD_SOURCE_RESOURCES);
    startEndless();
    EXPECT_EQ(map->getMapCache().size(), 6u);
    for (int slot = 1; slot <= 5; ++slot) {
        ASSERT_EQ(map->getMapId(), slot);
        const int width = map->getMapWidth();
        EXPECT_EQ(width % 24, 0);
        runTo(width - 816);
    }
    EXPECT_EQ(map->getMapId(), 1);
    EXPECT_TRUE(MessageBox::recorded().empty());
}

}  // namespace
}  // namespace ld
