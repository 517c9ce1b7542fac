#include "ui/GuideGiftBagWin.h"

#include <gtest/gtest.h>

#include "platform/scene/Layer.h"
#include "tests/ui/WindowFixture.h"
#include "ui/GuideItemPanel.h"

namespace {

using ld::test::WindowFixture;

// A layer of the run holds the gift window the way the tutorial does.
class GuideGiftBagWinTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        host = ld::Layer::create();
        scene->addChild(host.get(), -1);
        gift = GuideGiftBagWin::create();
    }
    void open(int type) {
        gift->removeFromParent(false);
        host->addChild(gift.get());
        gift->setGiftType(type);
        stepFrames(1);
    }
    std::vector<std::string> counts() const {
        std::vector<std::string> out;
        for (ld::Node* n : gift->getItemPanels()) {
            out.push_back(dynamic_cast<GuideItemPanel*>(n)->getCountLabel()->getString());
        }
        return out;
    }

    ld::RefPtr<ld::Layer> host;
    ld::RefPtr<GuideGiftBagWin> gift;
};

TEST_F(GuideGiftBagWinTest, EachGiftShowsItsTextAndItems) {
    struct Case {
        int type;
        const char* starts;
        std::vector<std::string> counts;
    };
    const Case cases[] = {
        {1, "获取护盾礼包，5秒内", {"x1"}},
        {2, "怪物太多？", {"x100"}},
        {3, "怪物越来越多了", {"x5"}},
        {4, "感觉火力威力不够吗？", {"x1"}},
        {5, "    引导结束，成为高富帅", {"x30", "x2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        open(c.type);
        EXPECT_EQ(gift->getText()->getString().rfind(c.starts, 0), 0u)
            << gift->getText()->getString();
        EXPECT_EQ(counts(), c.counts);
    }
    EXPECT_NE(gift->getText()->getString().find("包含2个爆竹，30个加强物品"), std::string::npos);
    // Shown as it is, centred, with no pop-in.
    EXPECT_EQ(gift->getScale(), 1.0f);
    EXPECT_EQ(gift->getPosition(), ld::Vec2(400, 240));
    EXPECT_EQ(log->lines, std::vector<std::string>{});
}

// Kept by its layer and shown again for the next gift: each continue closes it and names
// the gift shown, once.
TEST_F(GuideGiftBagWinTest, ContinueClosesAndNamesTheGiftOnceAndTheKeptWindowComesBack) {
    for (int type : {3, 4, 5}) {
        SCOPED_TRACE(type);
        posted().clear();
        open(type);
        auto list = listOpenWindows();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].layer, WindowLayer::Other);
        EXPECT_EQ(list[0].id, 0);
        ASSERT_TRUE(tap("GuideGiftBagWin", "continue"));
        EXPECT_EQ(gift->getParent(), nullptr);
        EXPECT_EQ(posted(), std::vector<Posted>{with(GameEvents::GuideGiftWin, type, 0)});
        gift->getBtnEventHandler();
        EXPECT_EQ(posted().size(), 1u);
    }
}

// Not kept: continue takes it off and it is gone before the event; nothing touches it.
TEST_F(GuideGiftBagWinTest, AGiftWindowNobodyKeepsGoesCleanly) {
    GuideGiftBagWin* raw = gift.get();
    host->addChild(raw);
    raw->setGiftType(1);
    gift.reset();
    stepFrames(1);
    ASSERT_TRUE(tap("GuideGiftBagWin", "continue"));
    EXPECT_EQ(host->getChildrenCount(), 0u);
    EXPECT_EQ(posted(), std::vector<Posted>{with(GameEvents::GuideGiftWin, 1, 0)});
}

}  // namespace
