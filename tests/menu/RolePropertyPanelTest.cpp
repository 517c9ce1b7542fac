#include "menu/RolePropertyPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "data/PayHandler.h"
#include "data/StdProviders.h"
#include "data/StdRecords.h"

namespace ld {
namespace {

class RolePropertyPanelTest : public test::MenuFixture {
protected:
    RolePropertyPanel* panel() { return GameMainMenu::current()->getRolePanel(); }
    // What a bonus label spells, read back from the frames it shows.
    std::string shown(int i) {
        std::string text;
        for (const auto& c : panel()->getBonusLabel(i)->getChildren()) {
            auto* s = dynamic_cast<Sprite*>(c.get());
            for (const char* ch : {"+", "%", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
                auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(
                    std::string("green_") + ch + ".png");
                if (s && frame && s->isFrameDisplayed(frame.get())) {
                    text += ch;
                }
            }
        }
        return text;
    }
    static const StdRoleLevel* row(int level) {
        return GameData::pStdRoleLevelProvider->getStdRoleLevelById(level);
    }
    static std::string percent(int v) { return "+" + std::to_string(v) + "%"; }
    bool upgradeShown() { return panel()->getUpgradeButton()->isVisible(); }
    bool buyShown() { return panel()->getBuyButton()->isVisible(); }
    void grantWhenAsked() {
        MenuDialogs::setPayOpener([this](int bundle) {
            bundlesAsked.push_back(bundle);
            PayHandler::getInstange()->Pay(bundle);
            return true;
        });
    }
};

TEST_F(RolePropertyPanelTest, AFreshInstallShowsRoleOneOwnedChosenAndRunning) {
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(panel()->getShownRole(), 1);
    EXPECT_TRUE(UserData::getRoleId(1));
    EXPECT_EQ(UserData::getSelectRoleId(), 1);
    EXPECT_EQ(Role::getInstance()->getRoleId(), 1);
    EXPECT_TRUE(upgradeShown());
    EXPECT_TRUE(panel()->getMaxLevelButton()->isVisible());
    EXPECT_FALSE(buyShown());
    EXPECT_EQ(shown(0), percent(row(1)->redBagAdd));
    EXPECT_EQ(panel()->getMarker()->getPosition().y, panel()->getHead(1)->getPosition().y);
    // The run loops on the preview, its trail plays on top.
    EXPECT_GT(panel()->getPreview()->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(panel()->getRunEffect());
    EXPECT_EQ(panel()->getRunEffect()->getAnimationName(), "paobuEffect1");
    EXPECT_TRUE(AnimationCache::getInstance().hasAnimation("paobu2"));
    EXPECT_TRUE(AnimationCache::getInstance().hasAnimation("paobu3"));
}

TEST_F(RolePropertyPanelTest, ALockedRoleOnShowLeavesTheProfileWithTheOwnedRole) {
    UserData::saveRoleId(1, true);
    UserData::saveRoleLevel(1, 30);
    ASSERT_TRUE(openMenu());
    Role* profile = Role::getInstance();
    EXPECT_FLOAT_EQ(profile->getScoreBonus(), static_cast<float>(row(30)->scoreAdd) / 100);

    press("role_2");
    EXPECT_EQ(panel()->getShownRole(), 2);
    EXPECT_TRUE(buyShown());
    EXPECT_FALSE(upgradeShown());
    EXPECT_FALSE(panel()->getMaxLevelButton()->isVisible());
    EXPECT_FALSE(panel()->getPriceTag()->isVisible());
    EXPECT_EQ(panel()->getRunEffect()->getAnimationName(), "paobuEffect2");
    EXPECT_EQ(played("sounds/2/01003.mp3"), 1);
    // The labels tell of role 2 at level 1; the run would still be role 1 at level 30.
    EXPECT_EQ(shown(2), percent(row(1)->scoreAdd));
    EXPECT_EQ(UserData::getSelectRoleId(), 1);
    EXPECT_EQ(profile->getRoleId(), 1);
    EXPECT_FLOAT_EQ(profile->getRedBagBonus(), static_cast<float>(row(30)->redBagAdd) / 100);
    EXPECT_FLOAT_EQ(profile->getSprintTimeBonus(),
                    static_cast<float>(row(30)->sprintTimeAdd) / 100);
    EXPECT_FLOAT_EQ(profile->getScoreBonus(), static_cast<float>(row(30)->scoreAdd) / 100);
}

TEST_F(RolePropertyPanelTest, EveryUpgradeCostsItsTableRowUpToOneHundred) {
    ASSERT_TRUE(openMenu());
    Button* upgrade = panel()->getUpgradeButton();
    for (int level = 1; level < 100; ++level) {
        const int price = row(level)->expendCount;
        ASSERT_EQ(row(level)->expendType, 1) << level;
        ASSERT_TRUE(panel()->getPriceTag()->isVisible());
        EXPECT_EQ(panel()->getPriceTag()->getPriceLabel()->getString(),
                  "x" + std::to_string(price));
        ASSERT_EQ(panel()->getLevelLabel()->getString(), "Lv." + std::to_string(level));
        ASSERT_TRUE(upgrade->isEnabled() && panel()->getMaxLevelButton()->isEnabled()) << level;
        UserData::saveRedBag(price + 7);
        KeyFocus::tap(upgrade);
        ASSERT_EQ(UserData::getRoleLevel(1), level + 1) << level;
        ASSERT_EQ(UserData::getRedBag(), 7) << level;
        EXPECT_EQ(UserData::getBulletCount() == -1, level == 99) << level;
    }
    EXPECT_TRUE(UserData::getIsInfiniteBullet());
    EXPECT_EQ(shown(1), percent(row(100)->sprintTimeAdd));
    EXPECT_FALSE(panel()->getPriceTag()->isVisible());
    EXPECT_EQ(panel()->getLevelLabel()->getString(), "Lv.100");
    // At the top both buttons look done, nothing is charged and no offer opens.
    EXPECT_FALSE(upgrade->isEnabled());
    EXPECT_FALSE(panel()->getMaxLevelButton()->isEnabled());
    UserData::saveRedBag(100000);
    KeyFocus::tap(upgrade);
    KeyFocus::tap(panel()->getMaxLevelButton());
    EXPECT_EQ(UserData::getRoleLevel(1), 100);
    EXPECT_EQ(UserData::getRedBag(), 100000);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(bundlesAsked.empty());
}

// Two fingers lifted off a button in one frame are one press, as on every other button.
TEST_F(RolePropertyPanelTest, TwoFingersOnAButtonActOnce) {
    UserData::saveRedBag(100000);
    ASSERT_TRUE(openMenu());
    MenuDialogs::setPayOpener([this](int bundle) {
        bundlesAsked.push_back(bundle);
        return true;
    });
    auto twoFingers = [this](Node* button) {
        Size s = button->getContentSize();
        Vec2 c = button->convertToWorldSpace({s.width / 2, s.height / 2});
        twoFingerTap(c.x, c.y);
    };
    twoFingers(panel()->getUpgradeButton());
    EXPECT_EQ(UserData::getRoleLevel(1), 2);
    EXPECT_EQ(UserData::getRedBag(), 100000 - row(1)->expendCount);
    twoFingers(panel()->getMaxLevelButton());
    EXPECT_EQ(bundlesAsked.size(), 1u);
}

TEST_F(RolePropertyPanelTest, TooFewRedPacketsOpenTheOfferAndChangeNothing) {
    UserData::saveRoleLevel(1, 40);
    UserData::saveRedBag(row(40)->expendCount - 1);
    ASSERT_TRUE(openMenu());
    press("role_upgrade");
    EXPECT_EQ(opened, std::vector<int>{19});
    EXPECT_EQ(UserData::getRoleLevel(1), 40);
    EXPECT_EQ(UserData::getRedBag(), row(40)->expendCount - 1);
}

TEST_F(RolePropertyPanelTest, ALevelPricedAsFreeUpgradesWithoutCharge) {
    StdRoleLevelProvider::Records rows;
    for (int id = 1; id <= 2; ++id) {
        auto r = std::make_unique<StdRoleLevel>();
        r->id = id;
        r->scoreAdd = id;
        r->expendType = 2;
        r->expendCount = 500;
        rows.push_back(std::move(r));
    }
    GameData::install(GameData::pStdRoleLevelProvider,
                      std::make_unique<StdRoleLevelProvider>(std::move(rows)));
    UserData::saveRedBag(3);
    ASSERT_TRUE(openMenu());
    EXPECT_FALSE(panel()->getPriceTag()->isVisible());
    press("role_upgrade");
    EXPECT_EQ(UserData::getRoleLevel(1), 2);
    EXPECT_EQ(UserData::getRedBag(), 3);
    EXPECT_EQ(shown(2), "+2%");
}

TEST_F(RolePropertyPanelTest, TheMaximumLevelBundleFinishesOnlyWhenThisPanelAskedForIt) {
    UserData::saveRoleLevel(1, 12);
    ASSERT_TRUE(openMenu());
    // A grant nobody here asked for is someone else's.
    PayHandler::getInstange()->Pay(12);
    EXPECT_EQ(UserData::getRoleLevel(1), 12);
    EXPECT_NE(UserData::getBulletCount(), -1);

    grantWhenAsked();
    press("role_max");
    EXPECT_EQ(bundlesAsked, std::vector<int>{12});
    EXPECT_EQ(UserData::getRoleLevel(1), 100);
    EXPECT_EQ(UserData::getBulletCount(), -1);
    EXPECT_EQ(shown(0), percent(row(100)->redBagAdd));
    EXPECT_EQ(panel()->getPendingBundle(), 0);
}

TEST_F(RolePropertyPanelTest, ALockedRoleIsBoughtOnceThroughItsOwnBundle) {
    ASSERT_TRUE(openMenu());
    // Declined: asked, nothing granted, nothing owned; the request goes with the window.
    press("role_3");
    press("role_buy");
    EXPECT_EQ(bundlesAsked, std::vector<int>{14});
    EXPECT_FALSE(UserData::getRoleId(3));
    panel()->refresh(false);
    PayHandler::getInstange()->Pay(14);
    EXPECT_FALSE(UserData::getRoleId(3));

    grantWhenAsked();
    press("role_buy");
    EXPECT_TRUE(UserData::getRoleId(3));
    EXPECT_EQ(UserData::getSelectRoleId(), 3);
    EXPECT_EQ(Role::getInstance()->getRoleId(), 3);
    EXPECT_FALSE(buyShown());
    EXPECT_TRUE(upgradeShown());
    // A second broadcast finishes nothing more.
    UserData::saveRoleId(3, false);
    PayHandler::getInstange()->Pay(14);
    EXPECT_FALSE(UserData::getRoleId(3));
}

TEST_F(RolePropertyPanelTest, ARoleBundleOwnsItsOwnRoleWhateverIsOnShow) {
    ASSERT_TRUE(openMenu());
    press("role_2");
    press("role_buy");
    ASSERT_EQ(bundlesAsked, std::vector<int>{13});
    panel()->selectRole(3);
    PayHandler::getInstange()->Pay(13);
    EXPECT_TRUE(UserData::getRoleId(2));
    EXPECT_FALSE(UserData::getRoleId(3));
    EXPECT_EQ(panel()->getShownRole(), 2);
    EXPECT_EQ(UserData::getSelectRoleId(), 2);
}

TEST_F(RolePropertyPanelTest, TheChosenRoleIsStoredAndPlaysTheNextRun) {
    UserData::saveRoleId(1, true);
    UserData::saveRoleId(3, true);
    UserData::saveRoleLevel(3, 55);
    ASSERT_TRUE(openMenu());
    press("role_3");
    EXPECT_EQ(UserData::getSelectRoleId(), 3);
    EXPECT_TRUE(panel()->getPriceTag()->isVisible());

    // A new start of the game: the profile comes back with role 3 and its bonuses.
    Role::destroyInstance();
    ASSERT_TRUE(openMenu());
    Role* profile = Role::getInstance();
    EXPECT_EQ(panel()->getShownRole(), 3);
    EXPECT_EQ(profile->getRoleId(), 3);
    EXPECT_EQ(profile->getRoleLevel(), 55);
    EXPECT_FLOAT_EQ(profile->getScoreBonus(), static_cast<float>(row(55)->scoreAdd) / 100);
}

TEST_F(RolePropertyPanelTest, ADamagedSaveShowsARealRoleAndLevel) {
    UserData::saveSelectRoleId(9);
    UserData::saveRoleLevel(1, 700);
    ASSERT_TRUE(openMenu());
    EXPECT_EQ(panel()->getShownRole(), 1);
    EXPECT_EQ(shown(0), percent(row(100)->redBagAdd));
    EXPECT_EQ(log->count("selected role 9"), 1u);
}

TEST_F(RolePropertyPanelTest, ARoleGrantedInAWindowShowsWhenTheWindowCloses) {
    ASSERT_TRUE(openMenu());
    press("role_2");
    ASSERT_TRUE(buyShown());
    // The seventh login day gives role 2 while its window is open.
    press("login_award");
    Role::getInstance()->buyItem(10, 1);
    closeAllWindows();
    stepFrames(1);
    EXPECT_FALSE(buyShown());
    EXPECT_TRUE(upgradeShown());
    EXPECT_EQ(Role::getInstance()->getRoleId(), 2);
}

}  // namespace
}  // namespace ld
