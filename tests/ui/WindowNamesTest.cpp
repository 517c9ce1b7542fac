#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/UserData.h"
#include "data/UserLoginAward.h"
#include "platform/core/Clock.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Menu.h"
#include "tests/ui/WindowFixture.h"
#include "ui/CustomLoginAwardGiftBagWin.h"
#include "ui/CustomWindow.h"
#include "ui/GameNavigator.h"

namespace {

// Every button that takes touches must be reachable by a script through its window's class
// name and its own; the README's window table lists the same.
class WindowNamesTest : public ld::test::WindowFixture {
protected:
    static void expectButtons(CustomWindow* w, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            ld::Node* node = findNamed(w, name);
            ASSERT_NE(node, nullptr) << w->getName() << " has no button " << name;
            EXPECT_TRUE(dynamic_cast<ld::Button*>(node) || dynamic_cast<ld::MenuItem*>(node))
                << name << " is not the node that takes the touch";
        }
    }
};

TEST_F(WindowNamesTest, EachWindowAndItsButtonsCarryTheirNames) {
    ld::Clock::setDate({2026, 12, 24});
    GameData::initModels();
    UserData::saveToDayDistanceCount(999);  // the quest's claim button shows
    const struct {
        int id;
        const char* name;
        std::vector<std::string> buttons;
    } windows[] = {
        {1, "GameRankWin", {"close"}},
        {2,
         "GameSetWin",
         {"music", "music_down", "music_up", "sound", "sound_down", "sound_up", "reduce_flashing",
          "control_left", "control_right", "close"}},
        {16, "LogInAwardWin", {"day1", "day2", "day3", "day4", "day5", "day6", "day7", "close"}},
        {18, "QuestWin", {"claim", "close"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.id);
        CustomWindow* window = GameNavigator::showWin(w.id);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getName(), w.name);
        EXPECT_EQ(window->getName(), GameNavigator::winName(w.id));
        EXPECT_EQ(window->getTag(), w.id);
        expectButtons(window, w.buttons);
        GameNavigator::closeWin(w.id);
    }
    auto gift = CustomLoginAwardGiftBagWin::create();
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getName(), "CustomLoginAwardGiftBagWin");
    expectButtons(gift.get(), {"take", "close"});
}

}  // namespace
