/*
 * Presses and releases menu items whose callbacks append to a list. The menu sits at the scene's
 * origin, so item positions are also scene positions. Some tests queue a press, a move and a
 * release before a single frame step, so the menu has to handle them in order within that step.
 * What counts is the item under the finger at release, not the one first pressed.
 */
#include "platform/widgets/Menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sprite/TextureCache.h"
#include "support/HeadlessFixture.h"
#include "tests/platform/render/Pictures.h"

namespace ld {
namespace {

class MenuTouch : public test::HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        TextureCache::getInstance().addTexture("item-up.png", test::solid(80, 40, test::kRed));
        TextureCache::getInstance().addTexture("item-down.png", test::solid(80, 40, test::kBlue));
        scene = runEmptyScene();
        menu = Menu::create();
        menu->setPosition(0, 0);
        scene->addChild(menu.get());
    }
    void TearDown() override {
        HeadlessFixture::TearDown();
        TextureCache::getInstance().removeTextureForKey("item-up.png");
        TextureCache::getInstance().removeTextureForKey("item-down.png");
    }
    RefPtr<MenuItemImage> add(int tag, float x, float y) {
        auto item = MenuItemImage::create("item-up.png", "item-down.png", [this](Node* sender) {
            fired.push_back(sender->getTag());
        });
        item->setTag(tag);
        item->setPosition(x, y);
        menu->addChild(item.get());
        return item;
    }

    Scene* scene = nullptr;
    RefPtr<Menu> menu;
    std::vector<int> fired;
};

TEST_F(MenuTouch, ReleaseOnTheItemRunsItsCallback) {
    auto a = add(1, 200, 200);  // covers 160..240 × 180..220
    add(2, 400, 200);
    touchDown(0, 210, 210);
    stepFrames(1);
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_TRUE(fired.empty());  // nothing happens on the press
    touchUp(0, 210, 210);
    stepFrames(1);
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_FALSE(a->isSelected());

    // Slid off every item: nothing; slid onto another item: that one.
    touchDown(0, 210, 210);
    touchMove(0, 300, 300);
    // Neither item covers (300, 300), so no callback runs and the list keeps its single entry.
    touchUp(0, 300, 300);
    stepFrames(1);
    touchDown(0, 210, 210);
    // Item 2 covers 360..440 × 180..220. Moving onto it takes the selection away from item 1
    // before the lift.
    touchMove(0, 410, 200);
    stepFrames(1);
    EXPECT_FALSE(a->isSelected());
    touchUp(0, 410, 200);
    stepFrames(1);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
}

TEST_F(MenuTouch, DisabledAndCoveredItems) {
    auto under = add(1, 200, 200);
    auto over = add(2, 220, 200);
    // The items are 80 wide and centred at 200 and 220, so x 215 lies in 160..240 as well as in
    // 180..260.
    touchDown(0, 215, 200);
    touchUp(0, 215, 200);
    stepFrames(1);
    EXPECT_EQ(fired, std::vector<int>{2});  // the item drawn on top
    over->setEnabled(false);
    touchDown(0, 215, 200);
    touchUp(0, 215, 200);
    stepFrames(1);
    EXPECT_EQ(fired, (std::vector<int>{2, 1}));
    menu->setEnabled(false);
    touchDown(0, 215, 200);
    touchUp(0, 215, 200);
    stepFrames(1);
    // A disabled menu runs no callbacks, so the list stays at two entries although item 1 is
    // itself still enabled.
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(MenuTouch, AnItemThatRemovesItselfOnReleaseIsSafe) {
    auto item = MenuItemImage::create("item-up.png", "item-down.png", [&](Node* sender) {
        fired.push_back(7);
        // Drops the last reference while the item's own callback is still running, so the item has
        // to be kept alive until the call returns.
        sender->removeFromParent();
    });
    item->setPosition(100, 100);
    menu->addChild(item.get());
    item = nullptr;  // the menu holds the only reference
    touchDown(0, 100, 100);
    touchUp(0, 100, 100);
    stepFrames(1);
    EXPECT_EQ(fired, std::vector<int>{7});
    EXPECT_EQ(menu->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace ld
