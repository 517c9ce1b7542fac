#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/GameMainMenu.h"
#include "menu/RolePropertyPanel.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/text/Catalog.h"

namespace ld {
namespace {

// Closer than this, two words on one plate read as one.
constexpr float kGap = 4;

struct Drawn {
    const Node* node;
    Rect rect;
    bool words;  // a label, or a picture drawn with words
};

bool isWords(const Node& n) {
    if (const auto* l = dynamic_cast<const Label*>(&n)) {
        return !l->getString().empty();
    }
    const auto* s = dynamic_cast<const Sprite*>(&n);
    if (!s || !s->getTexture()) {
        return false;
    }
    const std::string game(Catalog::gameName(s->getTexture()->name()));
    return game != s->getTexture()->name() || FileUtils::getInstance().exists("lang/en/" + game);
}

std::string describe(const Drawn& d) {
    std::string name = d.node->getName();
    if (const auto* s = dynamic_cast<const Sprite*>(d.node); s && s->getTexture()) {
        name += " " + s->getTexture()->name();
    }
    if (const auto* l = dynamic_cast<const Label*>(d.node)) {
        name += " \"" + l->getString() + "\"";
    }
    return name + " at " + std::to_string(std::lround(d.rect.minX())) + "," +
           std::to_string(std::lround(d.rect.minY())) + " to " +
           std::to_string(std::lround(d.rect.maxX())) + "," +
           std::to_string(std::lround(d.rect.maxY()));
}

// The pictures and labels below a node, each with its siblings (what shares its plate).
void collect(const Node& node, std::vector<std::vector<Drawn>>& groups) {
    std::vector<Drawn> here;
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible() || child->getOpacity() == 0) {
            continue;
        }
        Size s = child->getContentSize();
        if (dynamic_cast<const DrawableNode*>(child.get()) && s.width > 0 && s.height > 0) {
            here.push_back({child.get(), child->getWorldBoundingBox(), isWords(*child)});
        }
        collect(*child, groups);
    }
    groups.push_back(std::move(here));
}

bool inside(const Rect& inner, const Rect& outer) {
    // A line's box holds the font's whole height, a pixel or so past its letters.
    const float slack = 1.5f;
    return inner.minX() >= outer.minX() - slack && inner.minY() >= outer.minY() - slack &&
           inner.maxX() <= outer.maxX() + slack && inner.maxY() <= outer.maxY() + slack;
}

float apart(const Rect& a, const Rect& b) {
    float dx = std::max(a.minX() - b.maxX(), b.minX() - a.maxX());
    float dy = std::max(a.minY() - b.maxY(), b.minY() - a.maxY());
    return std::max(dx, dy);  // negative when they overlap
}

// The main menu in each language: words on a plate (a label, a title, a caption) stand clear
// of whatever else lies on that plate, kGap apart from other words, never crossing a
// picture beside them; a translation runs longer and is set smaller to keep it so.
class MainMenuLayoutTest : public test::MenuFixture,
                           public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        test::MenuFixture::SetUp();
        ASSERT_FALSE(Catalog::getInstance().setLanguage(GetParam()));
    }
    void TearDown() override {
        (void)Catalog::getInstance().setLanguage(Catalog::sourceLanguage);
        test::MenuFixture::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, MainMenuLayoutTest, ::testing::Values("zh", "en"));

TEST_P(MainMenuLayoutTest, WordsStandClearOfThePicturesAndWordsBesideThem) {
    GameMainMenu* menu = openMenu();
    ASSERT_TRUE(menu);
    RolePropertyPanel* panel = nullptr;
    std::vector<Node*> todo{menu};
    while (!todo.empty() && !panel) {
        Node* n = todo.back();
        todo.pop_back();
        panel = dynamic_cast<RolePropertyPanel*>(n);
        for (const auto& c : n->getChildren()) {
            todo.push_back(c.get());
        }
    }
    ASSERT_TRUE(panel);
    for (int role = 1; role <= RolePropertyPanel::kRoleCount; ++role) {
        SCOPED_TRACE("role " + std::to_string(role));
        panel->selectRoleHandler(role);
        std::vector<std::vector<Drawn>> groups;
        collect(*menu, groups);
        for (const std::vector<Drawn>& siblings : groups) {
            for (size_t i = 0; i < siblings.size(); ++i) {
                for (size_t j = i + 1; j < siblings.size(); ++j) {
                    const Drawn& a = siblings[i];
                    const Drawn& b = siblings[j];
                    if (!a.words && !b.words) {
                        continue;
                    }
                    const float gap = apart(a.rect, b.rect);
                    if (a.words && b.words) {
                        EXPECT_GE(gap, kGap) << describe(a) << " crowds " << describe(b);
                    } else if (!inside(a.words ? a.rect : b.rect, a.words ? b.rect : a.rect)) {
                        // Touching is allowed, and words on a picture drawn as their plate;
                        // words across a picture's edge are not.
                        EXPECT_GE(gap, -1) << describe(a) << " crosses " << describe(b);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace ld
