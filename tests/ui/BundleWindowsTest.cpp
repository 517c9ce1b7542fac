/*
 * Drives the bundle windows as a player would: a window is opened by its number through the
 * navigator or shown directly, settle() runs, and a named button is tapped. The tests then compare
 * three things: which windows are still open, the saved stock, and the events posted. Stock lists
 * red packets first, then bullets, then the count kept by saveDaoDanCount. Saved values and posted
 * events carry over from one step to the next inside a test, so the expected totals add up unless
 * a case resets them.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/ui/WindowFixture.h"
#include "ui/CustomButton.h"
#include "ui/CustomCloseWindow.h"
#include "ui/CustomGridCell.h"
#include "ui/DiversityGiftBagWin.h"
#include "ui/GameNavigator.h"
#include "ui/GetRedPacketWin.h"
#include "ui/OverbalanceBagWin.h"
#include "ui/PayWin.h"

namespace {

using ld::test::WindowFixture;

class BundleWindowsTest : public WindowFixture {
protected:
    // The cells of a window, left to right, as "kind:count text".
    static std::vector<std::string> cells(const ld::Node* window) {
        // Position and text are paired so that sorting orders the cells by x, whatever order the
        // window added them in. Two cells at the same x would fall back to the order of their
        // texts.
        std::vector<std::pair<float, std::string>> found;
        for (const auto& c : window->getChildren()) {
            if (auto* cell = dynamic_cast<CustomGridCell*>(c.get())) {
                std::string texture = cell->getIcon()->getTexture()->name();
                found.push_back(
                    {cell->getPositionX(), texture + ":" + cell->getCountLabel()->getString()});
            }
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) {
            out.push_back(f.second);
        }
        return out;
    }
};

TEST_F(BundleWindowsTest, TheValueBundleGrantsTheStarterBundleFirstThenTheValueBundle) {
    // Starting from 12 shows that the grant is added to the saved amount: 12 + 888 = 900.
    UserData::saveRedBag(12);
    ASSERT_NE(GameNavigator::showWin(20), nullptr);
    settle();
    EXPECT_EQ(cells(listOpenWindows().back().window),
              (std::vector<std::string>{"item/item_6.png:888", "item/item_1.png:100",
                                        "item/item_2.png:5"}));
    ASSERT_TRUE(tap("OverbalanceBagWin", "buy"));
    EXPECT_FALSE(isOpen("OverbalanceBagWin"));
    EXPECT_EQ(stock(), (Stock{900, 100, 5}));
    EXPECT_EQ(UserData::getOverbalanceBagGetCount(), 1);

    ASSERT_NE(GameNavigator::showWin(20), nullptr);
    settle();
    ASSERT_TRUE(tap("OverbalanceBagWin", "buy"));
    // The second purchase adds the same amounts as the first: 900 + 888 = 1788, 100 + 100 = 200
    // and 5 + 5 = 10. What differs is the saved count, which rises to 1 on the first purchase and
    // stays there on the second.
    EXPECT_EQ(stock(), (Stock{1788, 200, 10}));
    EXPECT_EQ(UserData::getOverbalanceBagGetCount(), 1);

    ASSERT_NE(GameNavigator::showWin(20), nullptr);
    settle();
    ASSERT_TRUE(tap("OverbalanceBagWin", "close"));
    EXPECT_FALSE(isOpen("OverbalanceBagWin"));
    EXPECT_EQ(stock(), (Stock{1788, 200, 10}));
    // The whole run, with both purchases and the close, must leave the log empty.
    EXPECT_EQ(log->lines, std::vector<std::string>{});
}

// Opened without initData (the main menu) it grants the richest bundle, so it shows it.
TEST_F(BundleWindowsTest, TheAssortedBundleShowsWhatEachVariantGrants) {
    struct Case {
        int variant;  // -1: no initData
        std::vector<std::string> shown;
        Stock after;
        bool rolesAtTop;
    };
    const std::vector<std::string> richest = {"item/item_10.png:满级", "item/item_11.png:满级",
                                              "item/item_1.png:MAX"};
    // Variant 1 adds to the 50 and 3 saved below: 50 + 200 = 250 and 3 + 10 = 13. In variant 2 the
    // bullets become -1, the value shown as MAX, instead of a sum, and the third amount stays at
    // 3.
    const Case cases[] = {
        {1, {"item/item_2.png:10", "item/item_1.png:200"}, {0, 250, 13}, false},
        {2, richest, {0, -1, 3}, true},
        {-1, richest, {0, -1, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variant);
        // Each case gets a save of its own, since roles at level 100 and bullets at -1 would
        // otherwise leak into the next one. Adding 1 turns the variants 1, 2 and -1 into the names
        // 2, 3 and 0.
        freshSave(std::to_string(c.variant + 1));
        UserData::saveBulletCount(50);
        UserData::saveDaoDanCount(3);
        auto* w = dynamic_cast<DiversityGiftBagWin*>(GameNavigator::showWin(21));
        ASSERT_NE(w, nullptr);
        // Skipping the call for -1 leaves the window in the state that create gives it, which must
        // match variant 2.
        if (c.variant >= 0) {
            w->initData(c.variant);
        }
        settle();
        EXPECT_EQ(cells(w), c.shown);
        EXPECT_FALSE(w->getDest()->getString().empty());
        ASSERT_TRUE(tap("DiversityGiftBagWin", "buy"));
        EXPECT_FALSE(isOpen("DiversityGiftBagWin"));
        EXPECT_EQ(stock(), c.after);
        for (int role : {1, 2, 3}) {
            // For variant 1 it is enough that a role is not owned or is below level 100; for the
            // other cases both the id and the level must be there.
            EXPECT_EQ(UserData::getRoleId(role) && UserData::getRoleLevel(role) == 100,
                      c.rolesAtTop)
                << role;
        }
    }
}

TEST_F(BundleWindowsTest, ClosingTheAssortedBundleOpensTheLoginAwardsOnlyInVariantTwo) {
    // The main menu opens the login awards on the event: that window keeps its dim layer
    // and its touch block, because the bundle window is gone before it comes.
    ld::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        GameEvents::OpenLoginAwardWin, [](ld::EventCustom&) {
            auto login = CloseWindow0::create();
            login->setWinSize(300, 300);
            login->setWinId(16);
            UIManager::show(login.get());
        });
    struct Case {
        int variant;
        bool awardsComplete;
        bool opens;
    };
    // Both conditions are needed, so the table turns off one at a time: variant 2 without complete
    // awards opens nothing, and neither do variants 1 and 0 with complete awards.
    const Case cases[] = {{2, true, true}, {2, false, false}, {1, true, false}, {0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + (c.awardsComplete ? " complete" : ""));
        // The listener stays registered for the whole loop, but the recorded events must start
        // empty, or the count from the first case would be added to the later ones.
        posted().clear();
        UserData::saveLoginAwardComplete(c.awardsComplete);
        auto* w = dynamic_cast<DiversityGiftBagWin*>(GameNavigator::showWin(21));
        ASSERT_NE(w, nullptr);
        w->initData(c.variant);
        settle();
        ASSERT_TRUE(tap("DiversityGiftBagWin", "close"));
        EXPECT_FALSE(isOpen("DiversityGiftBagWin"));
        EXPECT_EQ(postedNamed(GameEvents::OpenLoginAwardWin).size(), c.opens ? 1u : 0u);
        // Id 16 is the one the listener gives its window, so a result that is not null means the
        // listener ran and its window is still up.
        EXPECT_EQ(GameNavigator::openWin(16) != nullptr, c.opens);
        EXPECT_EQ(UIManager::colorLayer->isVisible(), c.opens);
        EXPECT_EQ(UIManager::normalLayer->eventListening, c.opens);
        EXPECT_EQ(stock(), Stock{});
        // Takes away the window opened by the first case, so that the dim layer and the touch
        // block start out off in the next one.
        GameNavigator::closeWin(16);
    }
}

// Two fingers on a take button, lifted in the same frame, take the bundle once.
TEST_F(BundleWindowsTest, ATakeButtonTakesOnceForTwoFingers) {
    struct Case {
        int id;
        const char* window;
        Stock after;
    };
    // The second amount builds on the first, because the save is not reset between the cases: 8888
    // + 888 = 9776. The order of the rows therefore matters.
    const Case cases[] = {
        {19, "GetRedPacketWin", {8888, 0, 0}},
        {20, "OverbalanceBagWin", {8888 + 888, 100, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        ASSERT_NE(GameNavigator::showWin(c.id), nullptr);
        settle();
        ASSERT_TRUE(tapWithTwoFingers(c.window, "buy"));
        EXPECT_FALSE(isOpen(c.window));
        EXPECT_EQ(stock(), c.after);
    }
    // One change event per window: a second grant from the second finger would show up here as
    // well as in the stock.
    EXPECT_EQ(postedNamed(GameEvents::ChangeRedBagCount).size(), 2u);
}

// A shop stands in for the item selection: its buy pays 300 red packets and, when they are
// short, opens the red-packet offer above itself.
TEST_F(BundleWindowsTest, AShortPurchaseTakesNothingAndTheOfferLeavesTheShopOpen) {
    auto shop = CloseWindow0::create();
    shop->setWinSize(445, 400);
    shop->setWinId(15);
    shop->setName("Shop");
    auto buy = Button3::create();
    buy->setSize(185, 76);
    buy->setName("buy");
    bool bought = false;
    buy->addTouchEventListener([&bought](ld::Node*, ld::TouchPhase phase) {
        if (phase != ld::TouchPhase::Ended) {
            return;
        }
        // payMoney reports whether the price could be paid. When it fails it must leave the
        // balance alone and post no change event, as checked after the first tap.
        if (Role::getInstance()->payMoney(1, 300)) {
            bought = true;
        } else {
            UIManager::showSecond(GetRedPacketWin::create().get());
        }
    });
    shop->addChild(buy.get());
    UIManager::show(shop.get());
    // One short of the price of 300, the closest amount that must still be refused.
    UserData::saveRedBag(299);
    settle();

    ASSERT_TRUE(tap("Shop", "buy"));
    EXPECT_FALSE(bought);
    EXPECT_EQ(UserData::getRedBag(), 299);
    EXPECT_TRUE(postedNamed(GameEvents::ChangeRedBagCount).empty());
    // The offer was opened during the tap, so it needs its own settling before the windows are
    // listed and its button is tapped.
    settle();
    auto list = listOpenWindows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "GetRedPacketWin");
    EXPECT_EQ(list[1].layer, WindowLayer::Second);
    EXPECT_TRUE(list[0].buttons.empty());  // the offer's layer holds every other touch

    ASSERT_TRUE(tap("GetRedPacketWin", "buy"));
    EXPECT_EQ(UserData::getRedBag(), 299 + 8888);
    EXPECT_EQ(postedNamed(GameEvents::ChangeRedBagCount).size(), 1u);
    EXPECT_FALSE(isOpen("GetRedPacketWin"));
    // The dim layer must stay, because the shop underneath is still open after the offer has gone.
    EXPECT_TRUE(UIManager::colorLayer->isVisible());
    ASSERT_TRUE(tap("Shop", "buy"));
    EXPECT_TRUE(bought);
    // 299 + 8888 = 9187, less the price of 300, leaves 8887. The retry goes through the same
    // listener as the refused purchase.
    EXPECT_EQ(UserData::getRedBag(), 8887);
}

TEST_F(BundleWindowsTest, TheRedPacketOfferClosesWithoutAGrant) {
    ASSERT_NE(GameNavigator::showWin(19), nullptr);
    settle();
    EXPECT_EQ(cells(listOpenWindows().back().window),
              std::vector<std::string>{"item/item_4.png:8888"});
    ASSERT_TRUE(tap("GetRedPacketWin", "close"));
    EXPECT_FALSE(isOpen("GetRedPacketWin"));
    EXPECT_EQ(stock(), Stock{});
    // Closing must post no event at all, not just leave the stock as it was.
    EXPECT_TRUE(posted().empty());
}

// Two confirmations opened by a two-finger tap: the one confirmed grants once, and the
// opener can tell which one it was.
TEST_F(BundleWindowsTest, AConfirmationGrantsItsBundleOnceAndSaysItIsTheOneGranting) {
    auto first = PayWin::create();
    auto second = PayWin::create();
    first->setData(11);
    second->setData(11);
    UIManager::showSecond(first.get());
    UIManager::showSecond(second.get());
    std::vector<PayWin*> granting;
    // The granting window is read inside the listener because it is known only while the event is
    // being sent; after the tap it is null again.
    ld::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        GameEvents::PayCallBackEvent,
        [&granting](ld::EventCustom&) { granting.push_back(PayWin::grantingWindow()); });
    settle();

    // Both windows have the same name and bundle, and the tap reaches the one shown last. The
    // first window must survive both fingers, so that it can still be closed below.
    ASSERT_TRUE(tapWithTwoFingers("PayWin", "buy"));
    EXPECT_EQ(postedNamed(GameEvents::PayCallBackEvent),
              std::vector<Posted>{with(GameEvents::PayCallBackEvent, 11, 1)});
    EXPECT_EQ(granting, std::vector<PayWin*>{second.get()});
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(PayWin::grantingWindow(), nullptr);

    ASSERT_TRUE(tap("PayWin", "close"));
    EXPECT_EQ(first->getParent(), nullptr);
    // The count is still 1 from the earlier grant: closing the remaining confirmation adds no
    // event.
    EXPECT_EQ(postedNamed(GameEvents::PayCallBackEvent).size(), 1u);
}

TEST_F(BundleWindowsTest, AConfirmationDescribesItsBundleAndGrantsAnyIdUnchanged) {
    struct Case {
        int bundle;
        const char* words;  // empty: no description
        Posted grant;
    };
    // Bundles 11 to 14 post the pay event with their own id. Bundle 15 has no description and
    // posts SystemGiftBagWinClock with 7 instead of its id.
    const Case cases[] = {
        {11, "三件道具", with(GameEvents::PayCallBackEvent, 11, 1)},
        {12, "满级", with(GameEvents::PayCallBackEvent, 12, 1)},
        {13, "白富美", with(GameEvents::PayCallBackEvent, 13, 1)},
        {14, "高富帅", with(GameEvents::PayCallBackEvent, 14, 1)},
        {15, "", with(GameEvents::SystemGiftBagWinClock, 7, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        posted().clear();
        auto w = PayWin::create();
        w->setData(c.bundle);
        UIManager::showSecond(w.get());
        settle();
        const std::string& text = w->getDest()->getString();
        // Looks at the first character, which is the terminating zero when the expected text is
        // empty. Searching for an empty string would succeed in any text, so that case needs an
        // exact comparison.
        if (*c.words) {
            EXPECT_NE(text.find(c.words), std::string::npos) << text;
        } else {
            EXPECT_EQ(text, "");
        }
        ASSERT_TRUE(tap("PayWin", "buy"));
        // Compares the whole list, so the grant must be the one event posted since the list was
        // cleared.
        EXPECT_EQ(posted(), std::vector<Posted>{c.grant});
    }
}

}  // namespace
