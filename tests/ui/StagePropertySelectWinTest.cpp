#include "ui/StagePropertySelectWin.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "data/PayHandler.h"
#include "support/GameEventRecorder.h"
#include "tests/ui/LevelWindowsFixture.h"
#include "ui/CustomCloseWindow.h"
#include "ui/GameNavigator.h"
#include "ui/HintLabel.h"
#include "ui/SelectLevelWin.h"
#include "ui/StagePropertyCell.h"

namespace {

using ld::test::GameEventRecorder;

// Stands in for the bundle confirmation: it grants the bundle it was made for when confirmed,
// as the real one does, and closes without a grant otherwise.
class FakeConfirm : public CustomWindow {
public:
    static ld::RefPtr<FakeConfirm> create(int bundle) {
        ld::RefPtr<FakeConfirm> w(new FakeConfirm());
        w->bundle = bundle;
        return w->init() ? w : nullptr;
    }
    void confirm() {
        ld::RefPtr<FakeConfirm> keep(this);
        PayHandler::getInstange()->allotProduct(bundle);
        dispose();
    }
    int bundle = 0;

private:
    FakeConfirm() = default;
};

class StagePropertySelectWinTest : public ld::test::LevelWindowsFixture {
protected:
    void SetUp() override {
        LevelWindowsFixture::SetUp();
        StagePropertySelectWin::makeBundleConfirm = [this](int bundle) {
            ++confirmsMade;
            return ld::RefPtr<CustomWindow>(FakeConfirm::create(bundle));
        };
        offersExist();
    }
    void TearDown() override {
        StagePropertySelectWin::makeBundleConfirm = nullptr;
        for (int id : {17, 19}) {
            GameNavigator::setWinFactory(id, {});
        }
        LevelWindowsFixture::TearDown();
    }
    // The stamina and red-packet offers as plain windows, to see where they open.
    static void offersExist() {
        for (int id : {17, 19}) {
            GameNavigator::setWinFactory(id, [] {
                auto w = CloseWindow0::create();
                w->setWinSize(320, 320);
                return ld::RefPtr<CustomWindow>(w);
            });
        }
    }
    StagePropertySelectWin* open() {
        auto* w = dynamic_cast<StagePropertySelectWin*>(
            GameNavigator::showWin(StagePropertySelectWin::kWinId));
        stepFrames(20);  // past the pop-in
        return w;
    }
    static StagePropertySelectWin* shown() {
        return dynamic_cast<StagePropertySelectWin*>(
            UIManager::normalLayer->getChildByTag(StagePropertySelectWin::kWinId));
    }
    static ld::Node* secondWindow(int tag) { return UIManager::secondLayer->getChildByTag(tag); }
    ld::Node* named(const std::string& name) { return findNamed(shown(), name); }

    int confirmsMade = 0;
};

TEST_F(StagePropertySelectWinTest, TheCellsShowTheTableAndCarryTheirNames) {
    StagePropertySelectWin* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getName(), "StagePropertySelectWin");
    const struct {
        const char* button;
        const char* name;
        const char* price;
        const char* count;
        float x;
    } cells[] = {{"buy_magnet", "磁铁", "150", "1", 0},
                 {"buy_firecrackers", "爆竹", "300", "3", 160},
                 {"buy_double", "双倍", "300", "1", 320}};
    for (int i = 0; i < 3; ++i) {
        StagePropertyCell* cell = w->getCell(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getPosition(), ld::Vec2(cells[i].x, 105));
        EXPECT_EQ(cell->getButton()->getName(), cells[i].button);
        EXPECT_EQ(cell->getNameLabel()->getString(), cells[i].name);
        EXPECT_EQ(cell->getPriceLabel()->getString(), cells[i].price);
        EXPECT_EQ(cell->getGridCell()->getCountLabel()->getString(), cells[i].count);
        EXPECT_FALSE(cell->getBoughtMark()->isVisible());
    }
    for (const char* name : {"start", "take_all", "back"}) {
        EXPECT_NE(named(name), nullptr) << name;
    }
}

TEST_F(StagePropertySelectWinTest, APurchaseTakesItsPriceOnceAndMarksTheCell) {
    UserData::saveRedBag(450);
    StagePropertySelectWin* w = open();
    GameEventRecorder events;
    tapTwice(named("buy_magnet"));
    EXPECT_EQ(UserData::getRedBag(), 300);
    EXPECT_TRUE(Role::getInstance()->boughtMagnet());
    EXPECT_TRUE(w->getCell(0)->isBought());
    EXPECT_TRUE(w->getCell(0)->getBoughtMark()->isVisible());
    EXPECT_EQ(events.posted, (std::vector<GameEventRecorder::Posted>{
                                 GameEventRecorder::plain("GameEvent_ChangeRedBagCount")}));
    // Exactly the price left: it pays and leaves nothing.
    tap(named("buy_firecrackers"));
    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_EQ(UserData::getDaoDanCount(), 3);
    EXPECT_EQ(UserData::getToDayBuyDaoDanCount(), 1);
    EXPECT_TRUE(w->getCell(1)->getBoughtMark()->isVisible());
}

TEST_F(StagePropertySelectWinTest, TooFewRedPacketsIsRefusedWithItsMessageAndTakesNothing) {
    UserData::saveRedBag(299);
    StagePropertySelectWin* w = open();
    tap(named("buy_double"));
    EXPECT_EQ(UserData::getRedBag(), 299);
    EXPECT_EQ(Role::getInstance()->getRedBagAddition(), 0);
    EXPECT_FALSE(UserData::getBuyRedBagDouble());
    EXPECT_FALSE(w->getCell(2)->isBought());
    EXPECT_FALSE(w->getCell(2)->getBoughtMark()->isVisible());
    EXPECT_TRUE(w->getHint()->isShowing());
    EXPECT_EQ(w->getHint()->getText(), "红包不足，还差1个");
    // The red-packet offer opens above.
    ld::Node* offer = secondWindow(19);
    ASSERT_NE(offer, nullptr);
    UIManager::closeSecondWin(dynamic_cast<CustomWindow*>(offer));

    tap(named("buy_firecrackers"));
    ASSERT_NE(secondWindow(19), nullptr);
    EXPECT_EQ(UserData::getDaoDanCount(), 0);
    EXPECT_EQ(UserData::getToDayBuyDaoDanCount(), 0);
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 1u);
    EXPECT_EQ(shown(), w);
}

TEST_F(StagePropertySelectWinTest, ABoughtCardTakesNoMorePressesAndGivesNothingBack) {
    UserData::saveRedBag(1000);
    UserData::saveDaoDanCount(2);
    StagePropertySelectWin* w = open();
    for (const char* name : {"buy_magnet", "buy_firecrackers", "buy_double"}) {
        tap(named(name));
    }
    ASSERT_EQ(UserData::getRedBag(), 250);
    // Again by touch, and by the keys that reach the cards past their disabled buttons.
    for (const char* name : {"buy_magnet", "buy_firecrackers", "buy_double"}) {
        tap(named(name));
    }
    press("up");
    press("enter");
    EXPECT_EQ(UserData::getRedBag(), 250);
    EXPECT_EQ(UserData::getDaoDanCount(), 5);
    EXPECT_EQ(UserData::getToDayBuyDaoDanCount(), 1);
    EXPECT_TRUE(Role::getInstance()->boughtMagnet());
    EXPECT_EQ(Role::getInstance()->getRedBagAddition(), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w->getCell(i)->isBought()) << i;
        EXPECT_TRUE(w->getCell(i)->getBoughtMark()->isVisible()) << i;
        EXPECT_FALSE(w->getCell(i)->getButton()->isEnabled()) << i;
    }
}

TEST_F(StagePropertySelectWinTest, WhatThePlayerAlreadyHoldsIsNotSoldTwice) {
    UserData::saveRedBag(1000);
    Role::getInstance()->buyItem(3, 1);  // paid for in an earlier visit, not used yet
    setItems({{1, 3, 1, 1, 150, "磁铁"}, {2, 1, 30, 1, 200, "散弹"}, {3, 1, -1, 1, 900, "无限"}});
    UserData::saveBulletCount(-1);
    StagePropertySelectWin* w = open();
    for (int i : {0, 1, 2}) {
        EXPECT_TRUE(w->getCell(i)->isOwnedBefore()) << i;
        EXPECT_TRUE(w->getCell(i)->getBoughtMark()->isVisible()) << i;
        tap(w->getCell(i)->getButton());
    }
    EXPECT_EQ(UserData::getRedBag(), 1000);
    EXPECT_TRUE(Role::getInstance()->boughtMagnet());
}

TEST_F(StagePropertySelectWinTest, StartSpendsTenStaminaOnceOrOpensTheStaminaOffer) {
    const struct {
        int stamina;
        bool starts;
        int left;
    } cases[] = {{9, false, 9}, {10, true, 0}, {20, true, 10}, {50, true, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stamina " + std::to_string(c.stamina));
        UserData::saveRoleTiLi(c.stamina);
        UserData::saveRoleTiLiCountDownHi(0);
        UserData::saveRoleTiLiCountDownLo(0);
        sceneRequests().clear();
        log->lines.clear();
        StagePropertySelectWin* w = open();
        ASSERT_NE(w, nullptr);
        tapTwice(named("start"));
        if (!c.starts) {
            // The stamina offer opens above, once; it would take the next touch.
            ASSERT_NE(secondWindow(17), nullptr);
            EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 1u);
            UIManager::closeSecondWin(dynamic_cast<CustomWindow*>(secondWindow(17)));
        }
        tap(named("start"));
        EXPECT_EQ(UserData::getRoleTiLi(), c.left);
        if (c.starts) {
            EXPECT_EQ(sceneRequests(), (std::vector<std::pair<int, int>>{{2, 1}}));
            EXPECT_TRUE(w->isLeaving());
        } else {
            EXPECT_TRUE(sceneRequests().empty());
            ASSERT_NE(secondWindow(17), nullptr);
            UIManager::closeSecondWin(dynamic_cast<CustomWindow*>(secondWindow(17)));
        }
        // Leaving the maximum starts the refill clock.
        EXPECT_EQ(UserData::getRoleTiLiCountDownHi() != 0, c.stamina == 50);
        w->dispose();
    }
    offersExist();
    UserData::saveRoleTiLi(3);
    open();
    tapTwice(named("start"));
    tap(named("start"));  // the offer above takes this one
    EXPECT_NE(secondWindow(17), nullptr);
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 1u);
    EXPECT_EQ(UserData::getRoleTiLi(), 3);
}

TEST_F(StagePropertySelectWinTest, WithoutTheLoadingSceneNothingIsSpent) {
    SceneChange::replaceScene = nullptr;
    UserData::saveRoleTiLi(30);
    open();
    tap(named("start"));
    tap(named("take_all"));
    EXPECT_EQ(UserData::getRoleTiLi(), 30);
    EXPECT_EQ(confirmsMade, 0);
    EXPECT_TRUE(loggedAbout("no loading scene to start a run with; nothing spent"));
    EXPECT_NE(shown(), nullptr);
}

TEST_F(StagePropertySelectWinTest, RoleThreeGetsItsRevivalWhenTheRunStarts) {
    UserData::saveRoleTiLi(30);
    Role::getInstance()->setRoleId(3);
    open();
    EXPECT_FALSE(Role::getInstance()->hasRole3Resurgence());
    tap(named("start"));
    EXPECT_TRUE(Role::getInstance()->useRole3Resurgence());
    EXPECT_TRUE(Role::getInstance()->useRole3AllClear());
}

// The confirmation checks the stamina when it opens and spends it only when the bundle is
// granted: closing it costs nothing.
TEST_F(StagePropertySelectWinTest, TakeAllSpendsTheStaminaOnlyWhenTheBundleIsGranted) {
    UserData::saveRedBag(1000);
    UserData::saveRoleTiLi(9);
    StagePropertySelectWin* w = open();
    tap(named("take_all"));
    EXPECT_EQ(confirmsMade, 0);
    ASSERT_NE(secondWindow(17), nullptr);
    UIManager::closeSecondWin(dynamic_cast<CustomWindow*>(secondWindow(17)));

    // Bundles it did not ask for are not this window's.
    PayHandler::getInstange()->allotProduct(11);
    PayHandler::getInstange()->allotProduct(12);
    EXPECT_EQ(UserData::getDaoDanCount(), 0);
    EXPECT_TRUE(sceneRequests().empty());

    UserData::saveRoleTiLi(10);
    tap(named("buy_magnet"));
    tapTwice(named("take_all"));
    ASSERT_EQ(confirmsMade, 1);
    auto* confirm = top<FakeConfirm>(UIManager::secondLayer);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->bundle, 11);
    EXPECT_EQ(UserData::getRoleTiLi(), 10);
    confirm->dispose();  // closed without a grant
    EXPECT_EQ(UserData::getRoleTiLi(), 10);
    EXPECT_EQ(shown(), w);
    EXPECT_EQ(UserData::getDaoDanCount(), 0);

    tap(named("take_all"));
    confirm = top<FakeConfirm>(UIManager::secondLayer);
    ASSERT_NE(confirm, nullptr);
    confirm->confirm();
    EXPECT_EQ(UserData::getRoleTiLi(), 0);
    EXPECT_EQ(UserData::getDaoDanCount(), 3);
    EXPECT_EQ(UserData::getToDayBuyDaoDanCount(), 1);
    EXPECT_EQ(UserData::getToDayBuyRedBagDoubleCount(), 1);
    EXPECT_EQ(Role::getInstance()->getRedBagAddition(), 1);
    EXPECT_TRUE(Role::getInstance()->boughtMagnet());
    EXPECT_EQ(UserData::getRedBag(), 1000) << "the magnet's card is paid back";
    EXPECT_EQ(sceneRequests(), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(UIManager::secondLayer->getChildrenCount(), 0u);
    EXPECT_EQ(played("sounds/2/01006.mp3"), 2);
    // A late second grant finds no window.
    PayHandler::getInstange()->allotProduct(11);
    EXPECT_EQ(UserData::getDaoDanCount(), 3);
}

// Cards bought in this visit are paid back when the bundle gives their items; what the
// player had paid for in an earlier visit is not this window's to pay back.
TEST_F(StagePropertySelectWinTest, TakeAllPaysBackTheCardsBoughtInThisVisit) {
    setItems({{1, 9, 1, 1, 300, "双倍"}, {2, 1, 30, 1, 200, "散弹"}, {3, 3, 1, 1, 150, "磁铁"}});
    UserData::saveRedBag(1000);
    UserData::saveRoleTiLi(10);
    Role::getInstance()->buyItem(3, 1);
    open();
    tap(named("buy_double"));
    tap(named("buy_bullets"));
    ASSERT_EQ(UserData::getRedBag(), 500);
    tap(named("take_all"));
    auto* confirm = top<FakeConfirm>(UIManager::secondLayer);
    ASSERT_NE(confirm, nullptr);
    confirm->confirm();
    // The two cards back, and nothing for the magnet of the earlier visit.
    EXPECT_EQ(UserData::getRedBag(), 1000);
    EXPECT_EQ(UserData::getToDayRedBagCount(), 0) << "a refund is not red packets earned";
    EXPECT_EQ(Role::getInstance()->getRedBagAddition(), 1) << "the doubling does not stack";
    EXPECT_EQ(UserData::getBulletCount(), 60) << "the bundle gives its bullets as well";
    EXPECT_EQ(shown(), nullptr);
    EXPECT_EQ(sceneRequests(), (std::vector<std::pair<int, int>>{{2, 1}}));
}

TEST_F(StagePropertySelectWinTest, BackReturnsToTheLevelSelectionOnTheFinishedLevelsRoute) {
    UserData::saveAccomplishLevelCount(14);
    open();
    tapTwice(named("back"));
    EXPECT_EQ(shown(), nullptr);
    auto* levels = dynamic_cast<SelectLevelWin*>(
        UIManager::normalLayer->getChildByTag(SelectLevelWin::kWinId));
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getRoute(), 2);
    EXPECT_EQ(UIManager::normalLayer->getChildrenCount(), 1u);

    levels->dispose();
    open();
    press("escape");
    EXPECT_EQ(shown(), nullptr);
    EXPECT_NE(UIManager::normalLayer->getChildByTag(SelectLevelWin::kWinId), nullptr);
}

TEST_F(StagePropertySelectWinTest, KeysBuyAndStart) {
    UserData::saveRedBag(1000);
    UserData::saveRoleTiLi(40);
    open();
    press("up");  // from start up to the first card
    press("enter");
    EXPECT_TRUE(Role::getInstance()->boughtMagnet());
    press("down");
    press("enter");
    EXPECT_EQ(sceneRequests(), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(UserData::getRoleTiLi(), 30);
}

// Menu → level 3 → the magnet → start, with the windows driven directly; the main menu's
// part (window 15 on "GameEvent_SelectLevelComplete") is played by the test.
TEST_F(StagePropertySelectWinTest, FromTheMapToTheRunOfLevelThreeWithTheMagnet) {
    UserData::saveAccomplishLevelCount(4);
    UserData::saveRedBag(500);
    UserData::saveRoleTiLi(50);
    ld::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "GameEvent_SelectLevelComplete",
        [](ld::EventCustom&) { GameNavigator::showWin(StagePropertySelectWin::kWinId); }, 10);
    Role::getInstance()->gameMode = 2;
    GameNavigator::showWin(SelectLevelWin::kWinId);
    stepFrames(1);
    tap(findNamed(UIManager::normalLayer, "level3"));
    stepFrames(20);
    tap(findNamed(UIManager::secondLayer, "start"));
    ASSERT_NE(shown(), nullptr);
    stepFrames(20);
    tap(named("buy_magnet"));
    tap(named("start"));

    EXPECT_EQ(sceneRequests(), (std::vector<std::pair<int, int>>{{2, 1}}));
    Role* role = Role::getInstance();
    EXPECT_EQ(role->gameMode, 1);
    EXPECT_EQ(role->levelId, 3);
    EXPECT_EQ(UserData::getRedBag(), 350);
    EXPECT_EQ(UserData::getRoleTiLi(), 40);
    // What the run scene does when it is built and when the run begins.
    role->initGameData();
    EXPECT_TRUE(role->useMagnet());
}

// A real process pays for two items and is killed before it starts the run: the store keeps
// the red packets paid, the items and the stamina, and the next process offers them.
TEST_F(StagePropertySelectWinTest, AProcessKilledBetweenPayingAndStartingLosesNothing) {
    UserData::saveRedBag(1000);
    UserData::saveDaoDanCount(1);
    UserData::saveRoleTiLi(30);
    ld::KeyValueStore::closeInstance();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StagePropertySelectWin* w = open();
        if (!w) {
            _exit(3);
        }
        tap(named("buy_firecrackers"));
        tap(named("buy_double"));
        if (!w->getCell(1)->isBought() || !w->getCell(2)->isBought()) {
            _exit(4);
        }
        raise(SIGKILL);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child ended with " << status;

    // What the store holds now.
    EXPECT_EQ(UserData::getRedBag(), 400);
    EXPECT_EQ(UserData::getDaoDanCount(), 4);
    EXPECT_EQ(UserData::getToDayBuyDaoDanCount(), 1);
    EXPECT_TRUE(UserData::getBuyRedBagDouble());
    EXPECT_EQ(UserData::getRoleTiLi(), 30);

    // The next process: start-up and menu resets, then the item selection and a run.
    Role::destroyInstance();
    Role* role = Role::getInstance();
    role->initGameData();
    role->initBuyData();
    role->initGameLevel();
    role->initBuyData();
    role->clearSelectData();
    EXPECT_EQ(role->getRedBagAddition(), 1);
    StagePropertySelectWin* w = open();
    EXPECT_TRUE(w->getCell(2)->isOwnedBefore());
    tap(named("buy_double"));
    EXPECT_EQ(UserData::getRedBag(), 400);
    tap(named("start"));
    EXPECT_EQ(sceneRequests(), (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(UserData::getRoleTiLi(), 20);
    role->initGameData();
    EXPECT_EQ(role->getDaoDan(), 4);
    role->setRedBag(5);
    EXPECT_EQ(role->getRedBag(), 10);
}

}  // namespace
