/*
 * Checks that each panel style loads its own picture with the matching size and cap insets, and
 * that size and position can then be set freely. A style whose picture is missing cannot be
 * created.
 */
#include "ui/CustomPanel.h"

#include <gtest/gtest.h>

#include "tests/ui/UiFixture.h"

namespace {

class CustomPanelTest : public ld::test::UiFixture {};

TEST_F(CustomPanelTest, StylesChooseTheirPictureRectangleAndInsets) {
    struct Case {
        ld::RefPtr<CustomPanel> panel;
        const char* file;
        ld::Size original;
        ld::Rect insets;
    };
    // The numbers are tied to the pictures: an inset has to fit inside its picture's size. For
    // Panel0, 18 + 16 = 34 lies within 39 and 15 + 26 = 41 within 56.
    const Case cases[] = {
        {Panel0::create(), "ui/panel/panel_0.png", {39, 56}, {18, 15, 16, 26}},
        {Panel1::create(), "ui/panel/panel_1.png", {44, 50}, {15, 15, 14, 20}},
        {Panel3::create(), "ui/panel/panel_3.png", {49, 34}, {20, 0, 9, 0}},
        {Panel4::create(), "ui/panel/panel_4.png", {30, 32}, {12, 12, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(c.panel);
        EXPECT_EQ(c.panel->getTexture(),
                  ld::TextureCache::getInstance().getTextureForKey(c.file).get());
        EXPECT_EQ(c.panel->getOriginalSize(), c.original);
        EXPECT_EQ(c.panel->getCapInsets(), c.insets);
        // All the styles are stretched to the same size, whatever the size of their picture.
        c.panel->setSize(295, 55);
        c.panel->move(12, 30);
        EXPECT_EQ(c.panel->getContentSize(), ld::Size(295, 55));
        EXPECT_EQ(c.panel->getPosition(), ld::Vec2(12, 30));
    }
    ld::TextureCache::getInstance().removeTextureForKey("ui/panel/panel_4.png");
    EXPECT_FALSE(Panel4::create());
}

}  // namespace
