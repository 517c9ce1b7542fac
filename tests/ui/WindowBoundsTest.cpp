#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "menu/QuitGameWin.h"
#include "platform/core/Clock.h"
#include "platform/render/DrawableNode.h"
#include "platform/scene/Layer.h"
#include "platform/text/Catalog.h"
#include "tests/ui/WindowFixture.h"
#include "ui/CustomCloseWindow.h"
#include "ui/CustomGridCell.h"
#include "ui/CustomLoginAwardGiftBagWin.h"
#include "ui/CustomWindow.h"
#include "ui/GameNavigator.h"
#include "ui/GuideGiftBagWin.h"
#include "ui/MessageWin1.h"
#include "ui/PayWin.h"
#include "ui/SelectLevelPromptWin.h"

namespace ld {
namespace {

bool hasChinese(std::string_view s) {
    // The lead bytes of U+4E00..U+9FFF in UTF-8.
    return std::any_of(s.begin(), s.end(), [](char c) {
        auto b = static_cast<unsigned char>(c);
        return b >= 0xE4 && b <= 0xE9;
    });
}

bool within(const Rect& inner, const Rect& outer) {
    // Half a pixel for the rounding of scaled pictures.
    const float slack = 0.5f;
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack &&
           inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

std::string describe(const Node& n, const Rect& r) {
    std::string name = n.getName().empty() ? typeid(n).name() : n.getName();
    if (const auto* s = dynamic_cast<const Sprite*>(&n); s && s->getTexture()) {
        name += " " + s->getTexture()->name();
    }
    if (const auto* l = dynamic_cast<const Label*>(&n)) {
        name += " \"" + l->getString() + "\"";
    }
    return name + " at " + std::to_string(std::lround(r.minX())) + "," +
           std::to_string(std::lround(r.minY())) + " to " + std::to_string(std::lround(r.maxX())) +
           "," + std::to_string(std::lround(r.maxY()));
}

// A card's count badge and count stand inside the card's border.
void expectBadgesInside(const Node& node, const std::string& what) {
    if (const auto* cell = dynamic_cast<const CustomGridCell*>(&node);
        cell && cell->getCellBack() && cell->getCellBack()->isVisible()) {
        Rect back = cell->getCellBack()->getWorldBoundingBox();
        const float border = 6;
        Rect inner{back.minX() + border, back.minY() + border, back.size.width - 2 * border,
                   back.size.height - 2 * border};
        for (const Node* part : {static_cast<const Node*>(cell->getCountBack()),
                                 static_cast<const Node*>(cell->getCountLabel())}) {
            if (part && part->isVisible() && part->getContentSize().width > 0) {
                Rect r = part->getWorldBoundingBox();
                EXPECT_TRUE(within(r, inner)) << what << ": " << describe(*part, r)
                                              << " is cut by its card " << describe(*cell, back);
            }
        }
    }
    for (const auto& child : node.getChildren()) {
        if (child->isVisible()) {
            expectBadgesInside(*child, what);
        }
    }
}

// Every picture and label drawn for a window, with its rectangle on screen.
void drawnUnder(const Node& node, std::vector<std::pair<const Node*, Rect>>& out) {
    if (!node.isVisible() || node.getOpacity() == 0) {
        return;
    }
    Size s = node.getContentSize();
    if (dynamic_cast<const DrawableNode*>(&node) && s.width > 0 && s.height > 0) {
        out.emplace_back(&node, node.getWorldBoundingBox());
    }
    for (const auto& child : node.getChildren()) {
        drawnUnder(*child, out);
    }
}

bool overlaps(const Rect& a, const Rect& b) {
    // A pixel of touching is no overlap: neighbouring labels are laid edge to edge.
    const float slack = 1;
    return a.minX() < b.maxX() - slack && b.minX() < a.maxX() - slack &&
           a.minY() < b.maxY() - slack && b.minY() < a.maxY() - slack;
}

// A label's own box: the picture it is written on (a button, a plate, a card), when it is a
// child of one.
const Node* plateOf(const Label& label) {
    const Node* parent = label.getParent();
    if (parent && dynamic_cast<const DrawableNode*>(parent) &&
        !dynamic_cast<const Label*>(parent) && parent->getContentSize().width > 0 &&
        parent->getContentSize().height > 0) {
        return parent;
    }
    return nullptr;
}

// Where a label's text is drawn on screen: inside a box, by its alignment.
Rect inkOf(const Label& l, const Rect& world) {
    const Texture* picture = l.getTextTexture();
    const Size content = l.getContentSize();
    if (!picture || l.getDimensions().width <= 0 || content.width <= 0 || content.height <= 0) {
        return world;
    }
    const Size text = picture->getContentSize();
    const float w = std::min(text.width, content.width);
    const float h = std::min(text.height, content.height);
    const float x = l.getHorizontalAlignment() == TextHAlignment::Center  ? (content.width - w) / 2
                    : l.getHorizontalAlignment() == TextHAlignment::Right ? content.width - w
                                                                          : 0;
    const float y = l.getVerticalAlignment() == TextVAlignment::Top      ? content.height - h
                    : l.getVerticalAlignment() == TextVAlignment::Center ? (content.height - h) / 2
                                                                         : 0;
    const float kx = world.size.width / content.width;
    const float ky = world.size.height / content.height;
    return {world.minX() + x * kx, world.minY() + y * ky, w * kx, h * ky};
}

// No two labels drawn for a window cross each other (a label and its own shadow, the same
// text a pixel or two off, are one), a label written on a picture stays on it, and a box's
// text fits the box.
void expectLabelsApartAndOnTheirPlates(const std::vector<std::pair<const Node*, Rect>>& drawn,
                                       const std::string& what) {
    std::vector<std::pair<const Label*, Rect>> labels;
    for (const auto& [node, rect] : drawn) {
        if (const auto* l = dynamic_cast<const Label*>(node); l && !l->getString().empty()) {
            labels.emplace_back(l, inkOf(*l, rect));
            const Texture* picture = l->getTextTexture();
            if (picture && l->getDimensions().height > 0) {
                EXPECT_LE(picture->getContentSize().height, l->getDimensions().height + 0.5f)
                    << what << ": " << describe(*l, rect) << " is cut by its box";
            }
        }
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& [a, ra] = labels[i];
        if (const Node* plate = plateOf(*a)) {
            Rect box = plate->getWorldBoundingBox();
            EXPECT_TRUE(within(ra, box)) << what << ": " << describe(*a, ra)
                                         << " runs out of its picture " << describe(*plate, box);
        }
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const auto& [b, rb] = labels[j];
            const bool shadow = a->getString() == b->getString() &&
                                std::abs(ra.minX() - rb.minX()) <= 3 &&
                                std::abs(ra.minY() - rb.minY()) <= 3;
            EXPECT_TRUE(shadow || !overlaps(ra, rb))
                << what << ": " << describe(*a, ra) << " overlaps " << describe(*b, rb);
        }
    }
}

// Each window the game opens, with what it shows in all its states that change its layout,
// draws every picture and label inside the screen and inside its own frame: nothing cut by
// the window's edge or the screen's.
// In each language: translations run longer than the Chinese.
class WindowBoundsTest : public test::WindowFixture,
                         public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        test::WindowFixture::SetUp();
        ASSERT_FALSE(Catalog::getInstance().setLanguage(GetParam()));
    }
    void TearDown() override {
        (void)Catalog::getInstance().setLanguage(Catalog::sourceLanguage);
        test::WindowFixture::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, WindowBoundsTest, ::testing::Values("zh", "en"));

TEST_P(WindowBoundsTest, EveryPictureAndLabelLiesInsideTheScreenAndItsWindow) {
    Clock::setDate({2026, 12, 24});
    GameData::initModels();
    UserData::saveAccomplishLevelCount(20);
    UserData::saveRoleTiLi(10);
    RefPtr<Layer> tutorial = Layer::create();
    scene->addChild(tutorial.get(), -1);
    auto second = [](const RefPtr<CustomWindow>& w) { UIManager::showSecond(w.get()); };
    const struct {
        std::string what;
        std::function<void()> open;
    } cases[] = {
        {"ranking", [] { GameNavigator::showWin(1); }},
        {"settings", [] { GameNavigator::showWin(2); }},
        {"supply offer", [] { GameNavigator::showWin(6); }},
        {"pause offer", [] { GameNavigator::showWin(7); }},
        {"revive offer", [] { GameNavigator::showWin(8); }},
        {"item selection", [] { GameNavigator::showWin(15); }},
        {"login awards", [] { GameNavigator::showWin(16); }},
        {"stamina offer", [] { GameNavigator::showWin(17); }},
        {"daily quest", [] { GameNavigator::showWin(18); }},
        {"red-packet offer", [] { GameNavigator::showWin(19); }},
        {"value bundle", [] { GameNavigator::showWin(20); }},
        {"assorted bundle", [] { GameNavigator::showWin(21); }},
        {"level selection", [] { GameNavigator::showWin(22); }},
        {"bundle confirmation",
         [&] {
             auto w = PayWin::create();
             w->setData(12);
             second(w);
         }},
        {"message",
         [&] {
             auto w = MessageWin1::create();
             w->setData("无限模式要通过闯关模式第十关才可开启哦");
             second(w);
         }},
        {"level prompt",
         [&] {
             auto w = SelectLevelPromptWin::create();
             w->setData(3);
             second(w);
         }},
        {"login gift", [&] { second(CustomLoginAwardGiftBagWin::create()); }},
        {"quit question", [] { UIManager::show(QuitGameWin::create().get()); }},
    };
    std::vector<std::function<void()>> guides;
    for (int gift = 1; gift <= 5; ++gift) {
        guides.emplace_back([&tutorial, gift] {
            auto w = GuideGiftBagWin::create();
            tutorial->addChild(w.get());
            w->setGiftType(gift);
        });
    }
    auto check = [&](const std::string& what) {
        settle();  // opening effects done; a countdown still at its widest ("10")
        const Rect screen{0, 0, 800, 480};
        std::vector<OpenWindow> open = listOpenWindows();
        ASSERT_FALSE(open.empty()) << what;
        for (const OpenWindow& w : open) {
            Rect box = w.window->getWorldBoundingBox();
            // Inside the frame's border, not on it; a window without a frame picture has none.
            const float border = w.window->getTexture() ? 6 : 0;
            auto* styled = dynamic_cast<CloseWindow2*>(w.window);
            Rect frame{box.minX() + border, box.minY() + border, box.size.width - 2 * border,
                       box.size.height - 2 * border};
            std::vector<std::pair<const Node*, Rect>> drawn;
            for (const auto& child : w.window->getChildren()) {
                drawnUnder(*child, drawn);
            }
            EXPECT_TRUE(within(box, screen)) << what << ": the window leaves the screen";
            expectBadgesInside(*w.window, what);
            expectLabelsApartAndOnTheirPlates(drawn, what);
            for (const auto& [node, rect] : drawn) {
                // Shown in English, a label holds no Chinese but the name of its language.
                if (const auto* l = dynamic_cast<const Label*>(node);
                    l && GetParam() != std::string("zh") && l->getString() != "中文") {
                    EXPECT_FALSE(hasChinese(l->getString())) << what << ": " << describe(*l, rect);
                }
                EXPECT_TRUE(within(rect, screen))
                    << what << ": " << describe(*node, rect) << " leaves the screen";
                if (styled && node == styled->getBand()) {
                    continue;  // the ribbon's ends are meant to stand out, drawn whole
                }
                EXPECT_TRUE(within(rect, frame))
                    << what << ": " << describe(*node, rect) << " leaves the window "
                    << describe(*w.window, frame);
            }
        }
        for (const OpenWindow& w : open) {
            w.window->removeFromParent();
        }
    };
    for (const auto& c : cases) {
        c.open();
        check(c.what);
    }
    for (size_t i = 0; i < guides.size(); ++i) {
        guides[i]();
        check("tutorial gift " + std::to_string(i + 1));
    }
}

}  // namespace
}  // namespace ld
