#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/StateDump.h"
#include "menu/QuitGameWin.h"
#include "platform/core/Clock.h"
#include "platform/scene/Layer.h"
#include "tests/ui/WindowFixture.h"
#include "ui/CustomLoginAwardGiftBagWin.h"
#include "ui/GameNavigator.h"
#include "ui/GetRedPacketWin.h"
#include "ui/GuideGiftBagWin.h"
#include "ui/MessageWin1.h"
#include "ui/PayWin.h"
#include "ui/SelectLevelPromptWin.h"
#include "ui/TiLiWin.h"

namespace ld {
namespace {

struct Expected {
    const char* name;
    int tag;
};

// Every window the game can open, opened as the game opens it, lists each of its buttons by
// name in the dump's "buttons", and itself in "windows" (the README's table of windows and
// buttons holds the same names).
class DumpButtonsTest : public test::WindowFixture {
protected:
    static std::string entry(int id, const std::string& in, const Expected& b) {
        return "{\"window\": " + (id > 0 ? std::to_string(id) : std::string("null")) +
               ", \"in\": \"" + in + "\", \"tag\": " + std::to_string(b.tag) + ", \"name\": \"" +
               b.name + "\", ";
    }
};

TEST_F(DumpButtonsTest, EveryWindowListsEachOfItsButtonsByName) {
    Clock::setDate({2026, 12, 24});
    // All seven login days claimable, so every day's cell takes a touch.
    for (int day = 1; day <= 7; ++day) {
        KeyValueStore::getInstance().setIntegerForKey(
            "KeyLoginAwardProgress_" + std::to_string(day), 1);
    }
    GameData::initModels();
    UserData::saveToDayDistanceCount(999);  // the quest is done: its claim button shows
    UserData::saveAccomplishLevelCount(20);
    UserData::saveRoleTiLi(10);  // the stamina offer's buy shows while it is not full
    RefPtr<Layer> tutorial = Layer::create();
    scene->addChild(tutorial.get(), -1);
    auto second = [](const RefPtr<CustomWindow>& w) { UIManager::showSecond(w.get()); };
    std::vector<Expected> days;
    for (const char* d : {"day1", "day2", "day3", "day4", "day5", "day6", "day7"}) {
        days.push_back({d, 1});
    }
    const struct {
        const char* window;
        int id;
        const char* layer;
        std::function<void()> open;
        std::vector<Expected> buttons;
    } cases[] = {
        {"GameRankWin", 1, "normal", [] { GameNavigator::showWin(1); }, {{"close", 5}}},
        {"GameSetWin",
         2,
         "normal",
         [] { GameNavigator::showWin(2); },
         {{"music", 1}, {"sound", 2}, {"control_left", 3}, {"control_right", 4}, {"close", 5}}},
        {"SystemMessageWin",
         6,
         "normal",
         [] { GameNavigator::showWin(6); },
         {{"buy", 1}, {"close", 2}}},
        {"SystemMessageWin",
         7,
         "normal",
         [] { GameNavigator::showWin(7); },
         {{"yes", 1}, {"no", 2}, {"give_up", 3}}},
        {"SystemMessageWin",
         8,
         "normal",
         [] { GameNavigator::showWin(8); },
         {{"yes", 1}, {"no", 2}}},
        {"StagePropertySelectWin",
         15,
         "normal",
         [] { GameNavigator::showWin(15); },
         {{"start", 1}, {"take_all", 2}, {"back", 3}}},
        {"LogInAwardWin", 16, "normal", [] { GameNavigator::showWin(16); }, days},
        {"TiLiWin", 17, "normal", [] { GameNavigator::showWin(17); }, {{"buy", 2}, {"close", -1}}},
        {"QuestWin",
         18,
         "normal",
         [] { GameNavigator::showWin(18); },
         {{"claim", 1}, {"close", 2}}},
        {"GetRedPacketWin",
         19,
         "normal",
         [] { GameNavigator::showWin(19); },
         {{"buy", 1}, {"close", 2}}},
        {"OverbalanceBagWin",
         20,
         "normal",
         [] { GameNavigator::showWin(20); },
         {{"buy", 1}, {"close", 2}}},
        {"DiversityGiftBagWin",
         21,
         "normal",
         [] { GameNavigator::showWin(21); },
         {{"buy", 1}, {"close", 2}}},
        {"SelectLevelWin",
         22,
         "normal",
         [] { GameNavigator::showWin(22); },
         {{"close", 1}, {"route_prev", 2}, {"level11", 11}, {"level20", 20}}},
        {"TiLiWin", 0, "second", [&] { second(TiLiWin::create()); }, {{"buy", 2}, {"close", -1}}},
        {"GetRedPacketWin",
         0,
         "second",
         [&] { second(GetRedPacketWin::create()); },
         {{"buy", 1}, {"close", 2}}},
        {"PayWin",
         0,
         "second",
         [&] {
             auto w = PayWin::create();
             w->setData(12);
             second(w);
         },
         {{"buy", 1}, {"close", -1}}},
        {"MessageWin1", 0, "second", [&] { second(MessageWin1::create()); }, {{"ok", 1}}},
        {"SelectLevelPromptWin",
         0,
         "second",
         [&] {
             auto w = SelectLevelPromptWin::create();
             w->setData(3);
             second(w);
         },
         {{"start", 1}, {"close", 2}}},
        {"CustomLoginAwardGiftBagWin",
         0,
         "second",
         [&] { second(CustomLoginAwardGiftBagWin::create()); },
         {{"take", 1}, {"close", -1}}},
        {"QuitGameWin",
         0,
         "normal",
         [] { UIManager::show(QuitGameWin::create().get()); },
         {{"yes", 1}, {"no", 2}}},
        {"GuideGiftBagWin",
         0,
         "other",
         [&] {
             auto w = GuideGiftBagWin::create();
             tutorial->addChild(w.get());
             w->setGiftType(5);
         },
         {{"continue", -1}}},
    };
    std::vector<int> tableIds;
    for (int id = 0; id <= 40; ++id) {
        if (GameNavigator::isWinId(id)) {
            tableIds.push_back(id);
        }
    }
    std::vector<int> walked;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + std::to_string(c.id));
        c.open();
        settle();
        std::string dump = stateDump(0);
        std::string window = std::string("{\"id\": ") +
                             (c.id > 0 ? std::to_string(c.id) : std::string("null")) +
                             ", \"layer\": \"" + c.layer + "\", \"name\": \"" + c.window + "\"}";
        EXPECT_NE(dump.find("\"windows\": [\n    " + window + "\n  ],"), std::string::npos) << dump;
        for (const Expected& b : c.buttons) {
            EXPECT_NE(dump.find(entry(c.id, c.window, b)), std::string::npos)
                << b.name << "\n"
                << dump.substr(0, dump.find("\"run\""));
        }
        if (c.id > 0) {
            walked.push_back(c.id);
        }
        for (const OpenWindow& w : listOpenWindows()) {
            w.window->removeFromParent();
        }
    }
    std::sort(walked.begin(), walked.end());
    walked.erase(std::unique(walked.begin(), walked.end()), walked.end());
    EXPECT_EQ(walked, tableIds) << "every window of the table is walked";
}

// Stacked windows: "buttons" holds only the top window's, which are all a touch can reach.
TEST_F(DumpButtonsTest, UnderTheTopWindowNothingIsListed) {
    UserData::saveAccomplishLevelCount(20);
    const struct {
        const char* what;
        std::function<void()> open;
        const char* top;
        const char* below;
    } cases[] = {
        {"two login gift windows",
         [] {
             UIManager::showSecond(CustomLoginAwardGiftBagWin::create().get());
             UIManager::showSecond(CustomLoginAwardGiftBagWin::create().get());
         },
         "CustomLoginAwardGiftBagWin", nullptr},
        {"the level selection under the assorted bundle",
         [] {
             GameNavigator::showWin(22);
             GameNavigator::showWin(21);
         },
         "DiversityGiftBagWin", "SelectLevelWin"},
        {"the item selection under the assorted bundle",
         [] {
             GameNavigator::showWin(15);
             GameNavigator::showWin(21);
         },
         "DiversityGiftBagWin", "StagePropertySelectWin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        settle();
        std::vector<OpenWindow> open = listOpenWindows();
        ASSERT_EQ(open.size(), 2u);
        EXPECT_TRUE(open[0].buttons.empty());
        EXPECT_FALSE(open[1].buttons.empty());
        std::string dump = stateDump(0);
        std::string buttons = dump.substr(dump.find("\"buttons\""));
        buttons = buttons.substr(0, buttons.find(']'));
        size_t listed = 0;
        for (size_t at = buttons.find("\"in\": "); at != std::string::npos;
             at = buttons.find("\"in\": ", at + 1)) {
            EXPECT_EQ(buttons.compare(at, 8 + std::string(c.top).size(),
                                      std::string("\"in\": \"") + c.top + "\""),
                      0)
                << buttons;
            ++listed;
        }
        EXPECT_EQ(listed, open[1].buttons.size());
        if (c.below) {
            EXPECT_EQ(buttons.find(c.below), std::string::npos) << buttons;
        }
        for (const OpenWindow& w : listOpenWindows()) {
            w.window->removeFromParent();
        }
    }
}

}  // namespace
}  // namespace ld
