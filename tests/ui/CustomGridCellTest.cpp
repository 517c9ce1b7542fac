#include "ui/CustomGridCell.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"
#include "ui/GuideItemPanel.h"
#include "ui/MoneyPanel.h"

namespace {

class CustomGridCellTest : public ld::test::UiFixture {};

TEST_F(CustomGridCellTest, CountTextByKind) {
    struct Case {
        int kind, count;
        const char* text;
    };
    const Case cases[] = {{1, -1, "MAX"}, {1, 100, "100"}, {10, -1, "满级"}, {11, -1, "满级"},
                          {10, 5, ""},    {11, 0, ""},     {3, 12, "12"},    {4, -1, "-1"}};
    auto cell = CustomGridCell::create();
    ASSERT_TRUE(cell);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " x " << c.count);
        cell->setData(c.kind, c.count);
        EXPECT_EQ(cell->getCountLabel()->getString(), c.text);
        EXPECT_EQ(cell->getCountBack()->getContentSize(),
                  ld::Size(cell->getCountLabel()->getContentSize().width + 10, 14));
    }
}

TEST_F(CustomGridCellTest, LayoutAndTheIconReplacedOnEachSetData) {
    auto cell = CustomGridCell::create();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->getContentSize(), ld::Size(80, 80));
    EXPECT_EQ(cell->getCountBack()->getAnchorPoint(), ld::Vec2(1, 0));
    EXPECT_EQ(cell->getCountBack()->getPosition(), ld::Vec2(72, 8));
    EXPECT_EQ(cell->getCountLabel()->getPosition(), ld::Vec2(67, 15));
    cell->setData(3, 12);
    cell->setData(1, 5);
    size_t icons = 0;
    for (const auto& c : cell->getChildren()) {
        icons += c.get() == cell->getIcon();
    }
    EXPECT_EQ(icons, 1u);
    EXPECT_EQ(cell->getChildrenCount(), 4u);
    EXPECT_EQ(cell->getIcon()->getTexture(),
              ld::TextureCache::getInstance().getTextureForKey("item/item_1.png").get());
    EXPECT_EQ(cell->getIcon()->getPosition(), ld::Vec2(40, 40));
    // The badge and its number lie above the icon.
    EXPECT_GT(cell->getCountBack()->getLocalZOrder(), cell->getIcon()->getLocalZOrder());
    EXPECT_GT(cell->getCountLabel()->getLocalZOrder(), cell->getIcon()->getLocalZOrder());
    cell->setCountBackShow(false);
    cell->setCellBackShow(false);
    cell->setCountLabShow(false);
    EXPECT_FALSE(cell->getCountBack()->isVisible() || cell->getCellBack()->isVisible() ||
                 cell->getCountLabel()->isVisible());
}

TEST_F(CustomGridCellTest, AMissingItemPictureLeavesTheCellWithoutAnIcon) {
    auto cell = CustomGridCell::create();
    cell->setData(3, 1);
    cell->setData(77, 2);
    EXPECT_EQ(cell->getIcon(), nullptr);
    EXPECT_EQ(cell->getCountLabel()->getString(), "2");
    EXPECT_TRUE(loggedAbout("item/item_77.png"));
}

TEST_F(CustomGridCellTest, GuideItemTagWidensFromAThousand) {
    struct Case {
        int count;
        float width;
        const char* text;
    };
    const Case cases[] = {{999, 55, "x999"}, {1000, 75, "x1000"}, {-1, 55, "MAX"}, {1, 55, "x1"}};
    for (const Case& c : cases) {
        auto panel = GuideItemPanel::create(3, c.count);
        ASSERT_TRUE(panel);
        ld::Scale9Sprite* tag = panel->getCountTag();
        EXPECT_EQ(tag->getContentSize(), ld::Size(c.width, 21)) << c.count;
        EXPECT_EQ(panel->getCountLabel()->getString(), c.text);
        // Placed by the icon's unscaled width (50), under the icon.
        EXPECT_EQ(tag->getPosition(), ld::Vec2(40, 5));
        EXPECT_EQ(panel->getCountLabel()->getPosition(), ld::Vec2(c.width - 5, 10.5f));
        EXPECT_EQ(panel->getCountLabel()->getAnchorPoint(), ld::Vec2(1, 0.5f));
        EXPECT_LT(tag->getLocalZOrder(), panel->getChildren().back()->getLocalZOrder());
    }
}

TEST_F(CustomGridCellTest, MoneyPanelPriceBesideTheIcon) {
    auto money = MoneyPanel::create(1, 99);
    ASSERT_TRUE(money);
    money->setPrice(120);
    EXPECT_EQ(money->getPriceLabel()->getString(), "x120");
    EXPECT_EQ(money->getPriceLabel()->getPosition(), ld::Vec2(33, 15));
    EXPECT_EQ(money->getPriceLabel()->getSystemFontSize(), 20);
}

}  // namespace
