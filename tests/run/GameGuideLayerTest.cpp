#include "run/GameGuideLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RunFixture.h"
#include "platform/sprite/Texture.h"
#include "ui/OpenWindows.h"
#include "ui/SceneChange.h"
#include "world/TextEffect.h"

namespace ld {
namespace {

// The tutorial on a flat map 0 with its three lesson items where the game's map has them.
class GameGuideLayerTest : public test::RunFixture {
protected:
    static constexpr int kShield = 30;
    static constexpr int kSpread = 110;
    static constexpr int kDaoDan = 176;

    void SetUp() override {
        RunFixture::SetUp();
        requests.clear();
        SceneChange::replaceScene = [](int newCode, int oldCode) {
            requests.emplace_back(newCode, oldCode);
        };
        UserData::saveFirstGame(true);
        addTutorialPictures();
        UserData::saveBulletCount(2);
        UserData::saveDaoDanCount(1);
        UserData::saveRedBag(7);
    }
    void TearDown() override {
        SceneChange::replaceScene = nullptr;
        RunFixture::TearDown();
    }

    struct Item {
        int column;
        int kind;
    };
    void start(const std::vector<Item>& items = {{kShield, 8}, {kSpread, 1}, {kDaoDan, 2}}) {
        test::RunMap m = test::RunMap::ground(300);
        for (const Item& i : items) {
            m.items.push_back({i.column * 24, 144, i.kind});
        }
        m.revives.push_back({48, 144, 0});
        writeMap(0, m);
        startRun(1);
        ASSERT_TRUE(guide());
    }

    static GameGuideLayer* guide() { return game()->getGuideLayer(); }
    static int column() { return player()->getMapX() / 24; }
    static bool giftOpen() { return guide()->getGiftWindow()->getParent() != nullptr; }

    /// Steps until pred holds, at most frames; whether it did.
    bool stepUntil(const std::function<bool()>& pred, int frames = 2000) {
        for (int i = 0; i < frames && !pred(); ++i) {
            stepFrames(1);
        }
        return pred();
    }
    void stepToColumn(int c) {
        ASSERT_TRUE(stepUntil([c] { return column() >= c; }));
    }

    /// The controls a touch would press now, by name.
    static std::vector<std::string> shownControls() {
        std::vector<std::string> names;
        for (const OpenButton& b : listSceneButtons()) {
            if (b.name == "jump" || b.name == "attack" || b.name == "firecracker") {
                names.push_back(b.name);
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    /// A finger down on the control's strip for one frame, then up.
    void touchControl(VirKeyButton* b) {
        Rect r = b->hitRect();
        touchDown(5, (r.minX() + r.maxX()) / 2, r.origin.y + 50);
        stepFrames(1);
        touchUp(5, (r.minX() + r.maxX()) / 2, r.origin.y + 50);
        stepFrames(1);
    }
    void pressKey(const std::string& k) {
        key(k, true);
        stepFrames(1);
        key(k, false);
        stepFrames(1);
    }
    void tapContinue() {
        std::optional<OpenButton> b = findOpenButton("GuideGiftBagWin", "continue");
        ASSERT_TRUE(b);
        touchDown(6, (b->rect.minX() + b->rect.maxX()) / 2, (b->rect.minY() + b->rect.maxY()) / 2);
        touchUp(6, (b->rect.minX() + b->rect.maxX()) / 2, (b->rect.minY() + b->rect.maxY()) / 2);
        stepFrames(1);
    }
    /// Plays as a player who takes every gift but the last and presses every control whenever
    /// the runner is held, until pred holds; whether it did.
    bool playUntil(const std::function<bool()>& pred, int frames = 4000) {
        for (int i = 0; i < frames && !pred(); ++i) {
            if (giftOpen() && guide()->getGiftWindow()->getGiftType() != 5) {
                tapContinue();
            } else if (player()->isHeld()) {
                for (const char* k : {"space", "j", "k"}) {
                    pressKey(k);
                }
            } else {
                stepFrames(1);
            }
        }
        return pred();
    }
    int textEffects(const std::string& picture) const {
        int n = 0;
        for (const auto& c : guide()->getChildren()) {
            auto* t = dynamic_cast<TextEffect*>(c.get());
            n += t && t->getTexture() && t->getTexture()->name() == picture;
        }
        return n;
    }
    int logged(const std::string& line) const {
        return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
    }

    struct Control {
        const char* name;
        const char* key;
        VirKeyButton* (VirKeyLayer::*button)() const;
    };
    static constexpr Control kControls[] = {{"jump", "space", &VirKeyLayer::getJumpButton},
                                            {"attack", "j", &VirKeyLayer::getAttackButton},
                                            {"firecracker", "k", &VirKeyLayer::getDaoDanButton}};

    /// The runner stands held at a lesson that shows `shown` with its instruction and the
    /// arrow over it; no other control, by key or by touch, lets it go.
    void expectLesson(int stage, const char* text, const std::string& shown, float dx, float dy,
                      const char* hint) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(player()->isHeld());
        EXPECT_EQ(guide()->getStage(), stage);
        ASSERT_TRUE(guide()->shownInstruction());
        EXPECT_EQ(std::string(guide()->shownInstruction()), text);
        EXPECT_EQ(guide()->getKeyHint()->getString(), hint);
        EXPECT_TRUE(guide()->getKeyHint()->isVisible());
        EXPECT_EQ(shownControls(), std::vector<std::string>{shown});

        const Control* right = nullptr;
        for (const Control& c : kControls) {
            if (c.name == shown) {
                right = &c;
            }
        }
        ASSERT_TRUE(right);
        Vec2 at = (controls()->*right->button)()->getPosition();
        EXPECT_EQ(guide()->getArrow()->getPositionX(), at.x + dx);
        float low = 1e9f, high = -1e9f;
        const int x = player()->getMapX();
        for (int i = 0; i < 20; ++i) {
            stepFrames(1);
            low = std::min(low, guide()->getArrow()->getPositionY());
            high = std::max(high, guide()->getArrow()->getPositionY());
        }
        EXPECT_EQ(low, at.y + dy) << "the arrow stands on the button";
        EXPECT_EQ(high, at.y + dy + 30) << "and bobs 30 px up";
        EXPECT_EQ(player()->getMapX(), x) << "held";

        const int bullets = profile()->getBullet();
        const int daoDan = profile()->getDaoDan();
        for (const Control& c : kControls) {
            if (&c == right) {
                continue;
            }
            pressKey(c.key);
            touchControl((controls()->*c.button)());
        }
        EXPECT_TRUE(player()->isHeld()) << "a wrong button does nothing";
        EXPECT_EQ(player()->getMapX(), x);
        EXPECT_EQ(player()->getJumpCount(), 0);
        EXPECT_EQ(SkillManage::getInstance()->countInFlight(), 0);
        EXPECT_EQ(profile()->getBullet(), bullets);
        EXPECT_EQ(profile()->getDaoDan(), daoDan);
        EXPECT_EQ(keys()->getKeyState(), 0u);
    }

    static inline std::vector<std::pair<int, int>> requests;
};

// From the start to the menu: every lesson at its column or after its gift, each waiting for
// its own button, released by touch, a key or the gamepad; the gifts grant what they say once
// and the run keeps its take in memory until the last one stores it with the cleared flag.
TEST_F(GameGuideLayerTest, TheTutorialFromItsFirstLessonToTheMenu) {
    start();
    EXPECT_EQ(shownControls(), std::vector<std::string>{}) << "the controls start hidden";
    EXPECT_FALSE(hud()->getPauseButton()->isVisible());
    EXPECT_EQ(guide()->getLocalZOrder(), GameScene::kGuideZ);

    ASSERT_TRUE(stepUntil([] { return player()->isHeld(); }));
    EXPECT_EQ(column(), GameGuideLayer::kJumpLesson);
    expectLesson(GameGuideLayer::kStageJump, "点击跳跃按钮让角色进行跳跃来躲避场景上的怪物与障碍",
                 "jump", 55, 110, "或按 Space 键");
    pressKey("pad_a");
    EXPECT_FALSE(player()->isHeld());
    EXPECT_EQ(player()->getJumpCount(), 1);
    stepToColumn(GameGuideLayer::kHideJump + 1);
    EXPECT_EQ(shownControls(), std::vector<std::string>{});
    EXPECT_FALSE(guide()->shownInstruction());
    EXPECT_FALSE(guide()->getArrow()->isVisible());

    // The shield: its gift pauses the run, continuing only resumes it, and the shield lasts.
    ASSERT_TRUE(stepUntil(giftOpen));
    EXPECT_EQ(guide()->getGiftWindow()->getGiftType(), 1);
    EXPECT_TRUE(driver()->isPaused());
    EXPECT_TRUE(player()->isInvincible());
    pressKey("pad_a");
    EXPECT_FALSE(giftOpen());
    EXPECT_FALSE(driver()->isPaused());
    EXPECT_FALSE(player()->isHeld());

    ASSERT_TRUE(stepUntil([] { return player()->isHeld(); }));
    EXPECT_EQ(column(), GameGuideLayer::kAttackLesson);
    expectLesson(GameGuideLayer::kStageAttack, "点击攻击按钮让角色抛出物品怪物", "attack", 55, 110,
                 "或按手柄 X 键");
    touchControl(controls()->getAttackButton());
    EXPECT_FALSE(player()->isHeld());
    EXPECT_EQ(SkillManage::getInstance()->countInFlight(), 1);
    EXPECT_EQ(profile()->getBullet(), 1) << "an advanced shot";
    stepToColumn(GameGuideLayer::kHideAttack + 1);
    EXPECT_EQ(shownControls(), std::vector<std::string>{});

    ASSERT_TRUE(stepUntil(giftOpen));
    EXPECT_EQ(guide()->getGiftWindow()->getGiftType(), 3);
    EXPECT_EQ(profile()->getBullet(), 1 + 5) << "the item's five";
    key("enter", true);
    stepFrames(1);
    key("enter", false);
    EXPECT_FALSE(giftOpen());
    stepFrames(1);
    expectLesson(GameGuideLayer::kStageAttack, "火力已加强，点击攻击按钮抛出加强物品击怪物吧",
                 "attack", 55, 110, "或按 J 键");
    EXPECT_EQ(profile()->getBullet(), 6) << "continuing grants nothing more";
    pressKey("j");
    EXPECT_FALSE(player()->isHeld());
    EXPECT_EQ(profile()->getBullet(), 5);
    stepToColumn(GameGuideLayer::kHideAttackAgain + 1);
    EXPECT_EQ(shownControls(), std::vector<std::string>{});

    ASSERT_TRUE(stepUntil(giftOpen));
    EXPECT_EQ(guide()->getGiftWindow()->getGiftType(), 4);
    EXPECT_EQ(profile()->getDaoDan(), 1 + 1);
    tapContinue();
    stepFrames(1);
    expectLesson(GameGuideLayer::kStageDaoDan, "点击攻击按钮用爆竹可全屏清杀怪物", "firecracker",
                 33, 66, "或按 K 键");
    pressKey("k");
    EXPECT_FALSE(player()->isHeld());
    EXPECT_EQ(profile()->getDaoDan(), 1);

    stepToColumn(GameGuideLayer::kAllButtons + 1);
    EXPECT_EQ(shownControls(), (std::vector<std::string>{"attack", "firecracker", "jump"}));
    EXPECT_FALSE(guide()->shownInstruction());
    EXPECT_EQ(UserData::getBulletCount(), 2) << "nothing stored before the end";
    EXPECT_EQ(UserData::getDaoDanCount(), 1);

    stepToColumn(GameGuideLayer::kEnd + 1);
    EXPECT_EQ(guide()->getStage(), GameGuideLayer::kStageEnd);
    EXPECT_EQ(textEffects("other/guideEndText.png"), 1) << "one banner";
    EXPECT_EQ(shownControls(), (std::vector<std::string>{"attack", "firecracker", "jump"}))
        << "for good";
    ASSERT_TRUE(stepUntil(giftOpen, 60));
    EXPECT_EQ(guide()->getGiftWindow()->getGiftType(), 5);
    EXPECT_TRUE(driver()->isPaused());
    EXPECT_TRUE(requests.empty());
    const int redBag = profile()->getRedBag();

    // Enter and a tap in one frame take the starter bundle once.
    std::optional<OpenButton> b = findOpenButton("GuideGiftBagWin", "continue");
    ASSERT_TRUE(b);
    key("enter", true);
    touchDown(6, (b->rect.minX() + b->rect.maxX()) / 2, (b->rect.minY() + b->rect.maxY()) / 2);
    touchUp(6, (b->rect.minX() + b->rect.maxX()) / 2, (b->rect.minY() + b->rect.maxY()) / 2);
    stepFrames(1);
    key("enter", false);
    stepFrames(40);
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(profile()->getBullet(), 5 + 30);
    EXPECT_EQ(profile()->getDaoDan(), 1 + 2);
    EXPECT_FALSE(UserData::getFirstGame());
    EXPECT_EQ(UserData::getBulletCount(), 35);
    EXPECT_EQ(UserData::getDaoDanCount(), 3);
    EXPECT_EQ(UserData::getRedBag(), 7 + redBag);
    EXPECT_EQ(logged("tutorial: gift 5"), 1);

    endRun();
    EXPECT_EQ(UserData::getRedBag(), 7 + redBag) << "the teardown stores nothing twice";
    EXPECT_EQ(UserData::getBulletCount(), 35);
}

// An item of an earlier lesson picked up after a later one opens its gift and its lesson again
// but leaves the stage where it was, so the end still comes, once, however many ticks the
// runner spends in the end's column.
TEST_F(GameGuideLayerTest, TheStageOnlyRisesAndTheEndRunsOnce) {
    start({{kShield, 8}, {kSpread, 1}, {kDaoDan, 2}, {200, 1}});
    ASSERT_TRUE(playUntil([] { return giftOpen() && column() > kDaoDan + 5; }));
    EXPECT_EQ(guide()->getGiftWindow()->getGiftType(), 3);
    tapContinue();
    stepFrames(1);
    EXPECT_EQ(guide()->getStage(), GameGuideLayer::kStageDaoDan);
    EXPECT_TRUE(player()->isHeld());
    EXPECT_EQ(std::string(guide()->shownInstruction()),
              "火力已加强，点击攻击按钮抛出加强物品击怪物吧");

    ASSERT_TRUE(playUntil([] { return column() > GameGuideLayer::kEnd; }));
    EXPECT_EQ(guide()->getStage(), GameGuideLayer::kStageEnd);
    EXPECT_EQ(textEffects("other/guideEndText.png"), 1);
    stepFrames(60);
    EXPECT_EQ(logged("tutorial: the end"), 1);
    EXPECT_EQ(logged("tutorial: gift 5"), 1);
    EXPECT_EQ(guide()->getGiftWindow()->getGiftType(), 5);
}

// Without the firecracker lesson there is no end: the map's end leads to the menu, the flag
// stays set and the run keeps nothing, since the tutorial comes again.
TEST_F(GameGuideLayerTest, WithoutTheFirecrackerLessonTheMapsEndLeadsToTheMenuKeepingNothing) {
    start({{kShield, 8}, {kSpread, 1}});
    ASSERT_TRUE(playUntil([] { return !requests.empty(); }));
    EXPECT_EQ(guide()->getStage(), GameGuideLayer::kStageAttack);
    EXPECT_EQ(logged("tutorial: the end"), 0);
    EXPECT_EQ(logged("tutorial: gift 5"), 0);
    EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_GT(profile()->getRedBag() + profile()->getBullet(), 2) << "the run did gather";
    endRun();
    EXPECT_TRUE(UserData::getFirstGame());
    EXPECT_EQ(UserData::getBulletCount(), 2);
    EXPECT_EQ(UserData::getDaoDanCount(), 1);
    EXPECT_EQ(UserData::getRedBag(), 7);
}

}  // namespace
}  // namespace ld
