#include "menu/GameMainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MenuFixture.h"
#include "data/GameEventData.h"
#include "data/StdRecords.h"
#include "data/UserQuest.h"
#include "menu/QuitGameWin.h"
#include "menu/RolePropertyPanel.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using GameMainMenuTest = test::MenuFixture;

// The path must equal the one the menu plays, since played() counts the calls made with it.
constexpr const char* kClick = "sounds/uiclick.mp3";

TEST_F(GameMainMenuTest, BuildsFromTheGamesOwnArtWithEveryButtonNamed) {
    GameMainMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    // Art that is missing does not stop the menu from being built, so the captured log has to be
    // searched as well.
    for (const std::string& line : log->lines) {
        EXPECT_EQ(line.find("not loaded"), std::string::npos) << line;
    }
    // Tags repeat across panels (1 belongs to four buttons), so a button is identified by tag and
    // name together. A set makes the order of the tree irrelevant.
    std::set<std::pair<int, std::string>> found;
    for (Button* b : KeyFocus::buttonsUnder(menu)) {
        found.insert({b->getTag(), b->getName()});
    }
    // These are the buttons in reach on a fresh profile. role_buy is absent because it shows only
    // while a locked role is selected.
    const std::set<std::pair<int, std::string>> expected = {
        {1, "tili_plus"},   {1, "redbag_plus"},  {1, "role_1"},   {2, "role_2"},
        {3, "role_3"},      {4, "role_upgrade"}, {5, "role_max"}, {1, "value_bundle"},
        {2, "login_award"}, {2, "settings"},     {3, "ranking"},  {4, "quest"},
        {5, "endless"},     {6, "start"},
    };
    EXPECT_EQ(found, expected);
    for (const char* panel :
         {"TiLiPanel", "RedBagPanel", "RolePropertyPanel", "HighestScorePanel"}) {
        bool named = false;
        std::vector<Node*> todo{menu};
        while (!todo.empty() && !named) {
            Node* n = todo.back();
            todo.pop_back();
            // A plain assignment is enough: the loop condition stops the walk at the first match,
            // before another node can overwrite the result.
            named = n->getName() == panel;
            for (const auto& c : n->getChildren()) {
                todo.push_back(c.get());
            }
        }
        EXPECT_TRUE(named) << panel;
    }
    EXPECT_EQ(audio().currentMusic(), "sounds/uistartGameBtn.mp3");
    EXPECT_TRUE(audio().isMusicLooping());
}

TEST_F(GameMainMenuTest, AMissingOrnamentLeavesAGapAndIsNamed) {
    const std::set<std::string> missing = {"ui/other/other_28.png", "ui/other/other_1.png",
                                           "ui/icon/00002.png", "ui/langImg/00014.png",
                                           "ui/head/headSelect.png"};
    test::TempDir root;
    test::mirrorWithout(LD_SOURCE_RESOURCES, root.path(), missing);
    // SetUp has already loaded the full art. The root must change first, then the caches be
    // emptied, and only then the menu's art loaded again; otherwise the cached pictures would hide
    // the gaps.
    FileUtils::getInstance().setResourceRoot(root.path());
    clearCaches();
    GameResource::getInstance()->LoadGameMainMenuRes();
    GameMainMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    for (const std::string& file : missing) {
        // At least once, because loading and building may both report the same file.
        EXPECT_GE(log->count(file), 1u) << file;
    }
    // The same 14 buttons as with complete art: a lost picture must not take a button with it.
    EXPECT_EQ(KeyFocus::buttonsUnder(menu).size(), 14u);
    press("role_upgrade");
    // The upgrade button still responds, here with window 19, the one redbag_plus opens too.
    EXPECT_EQ(opened, std::vector<int>{19});
}

TEST_F(GameMainMenuTest, EveryButtonOpensItsWindowById) {
    ASSERT_TRUE(openMenu());
    const std::pair<const char*, int> buttons[] = {
        {"settings", 2},   {"ranking", 1},      {"quest", 18},        {"start", 22},
        {"tili_plus", 17}, {"redbag_plus", 19}, {"value_bundle", 20}, {"login_award", 16},
    };
    for (auto [name, id] : buttons) {
        opened.clear();
        press(name);
        // opened shows that the factory ran exactly once; normalWindows shows that the window also
        // reached the normal layer, tagged with its id.
        EXPECT_EQ(opened, std::vector<int>{id}) << name;
        EXPECT_EQ(normalWindows(), std::vector<int>{id}) << name;
        // Without this the next normalWindows would list two ids, such as 2 and 1 after "ranking".
        closeAllWindows();
        stepFrames(1);
    }
    EXPECT_EQ(Role::getInstance()->gameMode, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GameMainMenuTest, TheEndlessModeOpensOnlyAfterLevelTen) {
    // One below the limit: 9 finished levels keep the mode locked, 10 unlock it.
    UserData::saveAccomplishLevelCount(9);
    ASSERT_TRUE(openMenu());
    // Locked means any tint other than the default colour, and the lock picture must agree with
    // it. The menu is looked up on each call because the second openMenu replaces it.
    auto looksLocked = [] {
        Button* endless = GameMainMenu::current()->getMenuButton(GameMainMenu::kTagEndless);
        bool grey = endless->getRendererNormal()->getColor() != Color3B{};
        EXPECT_EQ(grey, GameMainMenu::current()->getEndlessLock()->isVisible());
        return grey;
    };
    EXPECT_TRUE(looksLocked());
    press("endless");
    EXPECT_EQ(messages, std::vector<std::string>{"无限模式要通过闯关模式第十关才可开启哦"});
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Role::getInstance()->gameMode, 1);

    // Saved while the menu is open. The press reads the count anew and opens window 15, but the
    // grey look and the lock are settled when the menu is built, so they change only after
    // openMenu.
    UserData::saveAccomplishLevelCount(10);
    press("endless");
    EXPECT_EQ(opened, std::vector<int>{15});
    EXPECT_EQ(Role::getInstance()->gameMode, 2);
    // Still the one message from the locked press; the unlocked one adds none.
    EXPECT_EQ(messages.size(), 1u);
    ASSERT_TRUE(openMenu());
    EXPECT_FALSE(looksLocked()) << "open from the next visit of the menu";
}

TEST_F(GameMainMenuTest, EveryTouchClicksButTheCampaignsRelease) {
    ASSERT_TRUE(openMenu());
    GameMainMenu* menu = GameMainMenu::current();
    const struct {
        const char* name;
        int clicks;  // for a press, a move and a release
    } cases[] = {{"settings", 3}, {"endless", 3}, {"start", 2}};
    for (const auto& c : cases) {
        Button* b = KeyFocus::findButton(menu, c.name);
        ASSERT_TRUE(b);
        Vec2 at = b->convertToWorldSpace({10, 10});
        // Earlier cases have played the same sound, so the count has to start from nothing for
        // each button.
        audio().clearCalls();
        touchDown(0, at.x, at.y);
        stepFrames(1);
        touchMove(0, at.x + 2, at.y);
        stepFrames(1);
        touchUp(0, at.x + 2, at.y);
        stepFrames(1);
        EXPECT_EQ(played(kClick), c.clicks) << c.name;
        closeAllWindows();
        stepFrames(1);
    }
}

TEST_F(GameMainMenuTest, EnteringResetsTheRunSideOfTheProfile) {
    Role* profile = Role::getInstance();
    // Every value set here differs from the one expected after entering, so a reset that is
    // skipped shows up.
    profile->gameMode = 2;
    profile->levelId = 7;
    profile->targetReached = true;
    profile->buyItem(3, 1);
    profile->buyItem(9, 1);
    // Used up in the store only: the menu must not keep what the profile still holds.
    UserData::saveBuyMagnet(false);
    UserData::saveBuyRedBagDouble(false);
    profile->setRole3Resurgence();
    profile->setScore(900);
    // This one goes the other way: the store's count must be loaded into the profile, not cleared.
    UserData::saveBulletCount(33);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(profile->gameMode, 1);
    EXPECT_EQ(profile->levelId, 1);
    EXPECT_FALSE(profile->targetReached);
    EXPECT_FALSE(profile->boughtMagnet());
    EXPECT_EQ(profile->getRedBagAddition(), 0);
    EXPECT_FALSE(profile->hasRole3Resurgence());
    EXPECT_FALSE(profile->hasRole3AllClear());
    EXPECT_EQ(profile->getScore(), 0);
    EXPECT_EQ(profile->bullet, 33);
}

TEST_F(GameMainMenuTest, LoginAwardsAndTheWayBackToTheLevelSelection) {
    const struct {
        const char* what;
        bool dayWaiting;
        bool loginWindowBuilt;
        bool returnToLevelSelect;
        std::vector<int> windows;
        bool flagAfter;
    } cases[] = {
        {"nothing waiting, nothing asked", false, true, false, {}, false},
        {"back from a run", false, true, true, {22}, false},
        {"a day waiting", true, true, false, {16}, false},
        {"the login window missing", true, false, true, {22}, false},
        {"a day waiting first, the levels after", true, true, true, {16}, true},
    };
    // The last row must stay last: the steps after the loop need its open menu and its flag still
    // set.
    for (const auto& c : cases) {
        // Both helpers rebuild the managers, so they have to run before openMenu looks for a
        // waiting day.
        c.dayWaiting ? loginDayWaiting() : nothingToClaimToday();
        GameNavigator::setWinFactory(16, c.loginWindowBuilt ? GameNavigator::WinFactory([this] {
                                         opened.push_back(16);
                                         return RefPtr<CustomWindow>(CloseWindow0::create());
                                     })
                                                            : GameNavigator::WinFactory([] {
                                                                  // A null window stands for one that cannot be built.
                                                                  // It records nothing, and the menu is expected to go
                                                                  // on to the levels, so opened holds 22 alone.
                                                                  return RefPtr<CustomWindow>();
                                                              }));
        Role::getInstance()->returnToLevelSelect = c.returnToLevelSelect;
        opened.clear();
        ASSERT_TRUE(openMenu());
        EXPECT_EQ(opened, c.windows) << c.what;
        EXPECT_EQ(Role::getInstance()->returnToLevelSelect, c.flagAfter) << c.what;
    }
    // The login window, closed with the flag still set, asks for the levels; the menu opens
    // them once and lets the flag go, so closing the login window later stays on the menu.
    ASSERT_TRUE(Role::getInstance()->returnToLevelSelect);
    opened.clear();
    closeAllWindows();
    postGameEvent("GameEvent_CloseLoginAwardWin");
    EXPECT_EQ(opened, std::vector<int>{22});
    EXPECT_FALSE(Role::getInstance()->returnToLevelSelect);
}

TEST_F(GameMainMenuTest, WindowsChainOnTheirEvents) {
    ASSERT_TRUE(openMenu());
    postGameEvent("GameEvent_SelectLevelComplete");
    postGameEvent("GameEvent_OpenLoginAwardWin");
    EXPECT_EQ(opened, (std::vector<int>{15, 16}));
    // A menu that has gone hears nothing.
    Director::getInstance()->reset();
    opened.clear();
    // A listener that outlived its menu would open window 15 again here.
    postGameEvent("GameEvent_SelectLevelComplete");
    EXPECT_TRUE(opened.empty());
}

TEST_F(GameMainMenuTest, TheQuestBadgeShowsOnlyWhileTheQuestCanBeClaimed) {
    ASSERT_TRUE(openMenu());
    GameMainMenu* menu = GameMainMenu::current();
    EXPECT_FALSE(menu->getQuestBadge()->isVisible());
    // The day's quest asks for metres run today (kind 9); the quest window claims it.
    UserQuest* quest = GameData::pUserQuestMgr->getTodayQuest();
    ASSERT_TRUE(quest && quest->getQuest());
    ASSERT_EQ(quest->getQuest()->targetType, 9);
    // Today's distance is set to exactly the target, which is enough to make the quest claimable.
    // This only works for kind 9, hence the assertion above.
    UserData::saveToDayDistanceCount(quest->getQuest()->targetCount);
    press("quest");
    // The badge is checked after the quest window has come and gone and a frame has passed; the
    // test does not expect it to follow the saved distance by itself.
    closeAllWindows();
    stepFrames(1);
    EXPECT_TRUE(menu->getQuestBadge()->isVisible());
    press("quest");
    ASSERT_TRUE(GameData::pUserQuestMgr->getTodayQuest()->claim());
    closeAllWindows();
    stepFrames(1);
    EXPECT_FALSE(menu->getQuestBadge()->isVisible());
}

TEST_F(GameMainMenuTest, KeyboardEscapeClosesTheTopWindowOrAsksBeforeQuitting) {
    ASSERT_TRUE(openMenu());
    press("ranking");
    ASSERT_EQ(normalWindows(), std::vector<int>{1});
    pressKey("escape");
    EXPECT_TRUE(normalWindows().empty());
    EXPECT_FALSE(Director::getInstance()->isEnding());

    // No window open: the quit question, where Escape or "no" stays.
    pressKey("escape");
    ASSERT_NE(dynamic_cast<QuitGameWin*>(KeyFocus::topWindow()), nullptr);
    pressKey("escape");
    EXPECT_EQ(KeyFocus::topWindow(), nullptr);
    pressKey("escape");
    pressKey("tab");  // the focus starts inside the question, on the button that stays
    pressKey("enter");
    EXPECT_EQ(KeyFocus::topWindow(), nullptr);
    EXPECT_FALSE(Director::getInstance()->isEnding());

    // Once the keys are in use the focus waits on "no": one Enter stays, quitting is a move
    // and an Enter.
    pressKey("escape");
    // No Tab is needed this time, because the Tab pressed earlier in this test has put the keys in
    // use.
    pressKey("enter");
    EXPECT_EQ(KeyFocus::topWindow(), nullptr);
    EXPECT_FALSE(Director::getInstance()->isEnding());
    pressKey("escape");
    pressKey("left");
    pressKey("enter");
    // Quitting comes last, since the checks before it need a director that is not ending.
    EXPECT_TRUE(Director::getInstance()->isEnding());
}

TEST_F(GameMainMenuTest, APadsBGoesBackAsEscapeDoes) {
    ASSERT_TRUE(openMenu());
    auto padB = [this] {
        // Down and up go into separate frames, as pressKey does, so the menu sees a whole press.
        for (auto type : {PadEvent::Type::ButtonDown, PadEvent::Type::ButtonUp}) {
            backend().queuePad({type, 0, PadButton::B, 0});
            stepFrames(1);
        }
    };
    press("ranking");
    ASSERT_EQ(normalWindows(), std::vector<int>{1});
    padB();
    EXPECT_TRUE(normalWindows().empty());
    padB();
    ASSERT_NE(dynamic_cast<QuitGameWin*>(KeyFocus::topWindow()), nullptr);
    padB();
    EXPECT_EQ(KeyFocus::topWindow(), nullptr);
    EXPECT_FALSE(Director::getInstance()->isEnding());
}

TEST_F(GameMainMenuTest, KeyboardTabAndEnterPressTheMenusButtons) {
    ASSERT_TRUE(openMenu());
    KeyFocus* focus = GameMainMenu::current()->getKeyFocus();
    ASSERT_TRUE(focus);
    pressKey("tab");
    ASSERT_TRUE(focus->getFocused());
    EXPECT_EQ(focus->getFocused()->getName(), "tili_plus");
    EXPECT_TRUE(focus->isFrameShown());
    pressKey("tab");
    EXPECT_EQ(focus->getFocused()->getName(), "redbag_plus");
    // Down the right side to the campaign, and in.
    ASSERT_TRUE(focus->focus(KeyFocus::findButton(GameMainMenu::current(), "endless")));
    pressKey("right");
    EXPECT_EQ(focus->getFocused()->getName(), "start");
    pressKey("enter");
    EXPECT_EQ(opened, std::vector<int>{22});
}

// A window with a focus of its own is the one owner of a key: the menu's focus and its Escape
// leave the key to it, so one press acts once.
TEST_F(GameMainMenuTest, AWindowWithItsOwnFocusIsTheOnlyOwnerOfAKey) {
    UserData::saveAccomplishLevelCount(3);
    GameNavigator::setWinFactory(22, {});
    ASSERT_TRUE(openMenu());
    pressKey("tab");  // the menu's focus is in use
    press("start");
    // Gives the window time to pop in before it is sent keys.
    stepFrames(20);
    ASSERT_EQ(normalWindows(), std::vector<int>{22});
    pressKey("enter");
    // If the menu's focus, still on a button, also took the Enter, a second prompt would lie here.
    ASSERT_EQ(UIManager::secondLayer->getChildrenCount(), 1u) << "one prompt, not two";
    pressKey("escape");
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 0u);
    EXPECT_EQ(normalWindows(), std::vector<int>{22}) << "the level selection stays";
    pressKey("escape");
    EXPECT_TRUE(normalWindows().empty());
    EXPECT_EQ(KeyFocus::topWindow(), nullptr) << "and the quit question did not come with it";
}

TEST_F(GameMainMenuTest, TheReadmesButtonTableMatchesTheScreen) {
    std::ifstream readme(std::string(LD_SOURCE_ROOT) + "/README.md");
    std::string line;
    // If the heading is missing this reads to the end of the file, no rows are counted, and the
    // total at the end fails.
    while (std::getline(readme, line) && line != "### Buttons") {
    }
    // | `where` | tag | `name` | x, y | does |
    const std::regex row(R"(^\| `(\w+)` \| (\d+) \| `(\w+)` \| (\d+), (\d+) \|.*)");
    int rows = 0;
    ASSERT_TRUE(openMenu());
    // A "### " heading does not end the table, as its third character is not a space; the next "##
    // " does.
    while (std::getline(readme, line) && !line.starts_with("## ")) {
        std::smatch m;
        if (!std::regex_match(line, m, row)) {
            continue;
        }
        ++rows;
        Node* root = GameMainMenu::current();
        if (m[1] == "QuitGameWin") {
            // The question is opened for its first row only; later rows find it already on top.
            if (!dynamic_cast<QuitGameWin*>(KeyFocus::topWindow())) {
                pressKey("escape");
                stepFrames(20);  // the window has popped in
            }
            root = KeyFocus::topWindow();
        }
        if (m[3] == "role_buy") {
            press("role_2");  // the buy button shows for a locked role
        }
        Button* b = KeyFocus::findButton(root, m[3].str());
        ASSERT_TRUE(b) << line;
        EXPECT_EQ(b->getTag(), std::stoi(m[2])) << line;
        Node* named = b;
        // Climbs from the button through its parents until one bears the name in the first column;
        // running out of parents leaves null and fails the row.
        while (named && named->getName() != m[1].str()) {
            named = named->getParent();
        }
        EXPECT_TRUE(named) << line;
        Vec2 c =
            b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
        // The table gives the button's centre in whole numbers, so a difference of up to 1 is
        // accepted.
        EXPECT_NEAR(c.x, std::stof(m[4]), 1) << line;
        EXPECT_NEAR(c.y, std::stof(m[5]), 1) << line;
    }
    // A row with a broken format is skipped without a word, so the total is what catches it.
    // Adding or removing a table row means changing this number.
    EXPECT_EQ(rows, 17);
}

}  // namespace
}  // namespace ld
