#include "run/autoplay/Autoplay.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/RunShortcut.h"
#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "platform/scene/Director.h"
#include "platform/store/KeyValueStore.h"
#include "run/GameLogic.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/VirKeyLayer.h"
#include "support/HeadlessFixture.h"
#include "support/LogCapture.h"
#include "ui/OpenWindows.h"
#include "ui/SceneChange.h"
#include "world/GameResource.h"

namespace ld::test {
namespace {

// A run of the shipped game, its windows real, played by the autoplay in this process.
class AutoplayTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(saveDir());
        ASSERT_TRUE(ResourceLoader::LoaderRes());
        GameData::initModels();
        asked.clear();
        SceneChange::replaceScene = [](int newCode, int oldCode) {
            asked.emplace_back(newCode, oldCode);
        };
    }
    void TearDown() override {
        Autoplay::uninstall();
        scene = nullptr;
        Director::getInstance()->reset();
        SceneChange::replaceScene = nullptr;
        GameScene::skipTutorial = false;
        GameData::clear();
        Role::destroyInstance();
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory({});
        HeadlessFixture::TearDown();
    }

    void play(int level, bool declineOffers) {
        RunShortcut::prepareProfile({false, level}, 1);
        GameResource::getInstance()->LoadGameRes();
        GameScene::skipTutorial = true;
        scene = GameScene::createScene();
        ASSERT_TRUE(scene);
        Director::getInstance()->runWithScene(scene.get());
        Autoplay::install({declineOffers, 1, {}});
    }

    static std::vector<int> windows() {
        std::vector<int> ids;
        for (const OpenWindow& w : listOpenWindows()) {
            ids.push_back(w.id);
        }
        return ids;
    }
    static const PlayReport& report() { return Autoplay::installed()->report(); }
    static LocalPlayer* runner() { return LocalPlayer::defaultLocalPlayer; }

    RefPtr<Scene> scene;
    LogCapture log;
    static inline std::vector<std::pair<int, int>> asked;
};

TEST_F(AutoplayTest, WhoBuysNothingDeclinesTheSupplyAndTheRevivalWithATap) {
    play(4, true);
    ASSERT_EQ(windows(), std::vector<int>{6}) << "short of ammunition, the run offers supplies";
    stepFrames(3);
    EXPECT_TRUE(windows().empty());
    EXPECT_FALSE(GameLogic::defineGameLogic->isPaused());
    EXPECT_EQ(Role::getInstance()->getBullet(), 0) << "nothing bought";
    EXPECT_EQ(Role::getInstance()->getDaoDan(), 0);

    stepFrames(60);
    runner()->setLocalPlayerDie();
    GameLogic::defineGameLogic->actOnWorldEvents();
    ASSERT_EQ(windows(), std::vector<int>{8});
    stepFrames(3);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, 2}})) << "declined: the results";
    EXPECT_TRUE(report().isOver());
    EXPECT_EQ(report().deaths(), 1);
    EXPECT_EQ(log.count("autoplay: over frame="), 1u);
    EXPECT_EQ(log.count("outcome=died"), 1u);
}

TEST_F(AutoplayTest, WhoTakesTheOffersIsSuppliedAndRevivedAndPlaysOn) {
    play(4, false);
    stepFrames(3);
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(Role::getInstance()->getBullet(), 100);
    EXPECT_EQ(Role::getInstance()->getDaoDan(), 6);

    stepFrames(60);
    runner()->setLocalPlayerDie();
    stepFrames(3);
    EXPECT_FALSE(runner()->isDead());
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(report().isOver());
    int x = runner()->getMapX();
    stepFrames(60);
    EXPECT_GT(runner()->getMapX(), x) << "it plays on";
}

TEST_F(AutoplayTest, BeatsTheFirstLevelAndSaysSo) {
    play(1, true);
    // Level 1 is reached on frame 1584 (265 m at 8 px a frame).
    for (int i = 0; i < 1700 && !report().isOver(); ++i) {
        stepFrames(1);
    }
    EXPECT_TRUE(Role::getInstance()->targetReached);
    EXPECT_EQ(report().deaths(), 0);
    EXPECT_EQ(log.count("autoplay: reached frame="), 1u);
    EXPECT_EQ(log.count("outcome=reached"), 1u);
    EXPECT_GE(UserData::getAccomplishLevelCount(), 1);
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// Whatever a control draws: its picture, its badge and counter, its key hint.
std::vector<std::pair<std::string, Rect>> controlParts() {
    std::vector<std::pair<std::string, Rect>> parts;
    VirKeyLayer* controls = VirKeyLayer::DefaultVirKey;
    for (VirKeyButton* b :
         {controls->getJumpButton(), controls->getAttackButton(), controls->getDaoDanButton()}) {
        parts.emplace_back(b->getName(), b->getNormal()->getWorldBoundingBox());
        parts.emplace_back(b->getName() + " hint", b->getHint()->getWorldBoundingBox());
        if (b->getBadge()) {
            parts.emplace_back(b->getName() + " badge", b->getBadge()->getWorldBoundingBox());
            parts.emplace_back(b->getName() + " counter", b->getCounter()->getWorldBoundingBox());
        }
    }
    return parts;
}

// Over a whole level in both layouts, with the key hints shown, no part of a control covers
// the runner's column, at whatever height the runner is.
TEST_F(AutoplayTest, TheControlsStayClearOfTheRunnersColumnThroughAWholeLevel) {
    for (bool jumpOnTheRight : {true, false}) {
        SCOPED_TRACE(jumpOnTheRight ? "jump on the right" : "jump on the left");
        UserData::saveControl(jumpOnTheRight);
        play(1, true);
        VirKeyLayer::DefaultVirKey->showKeyHints(InputDevice::Keyboard);
        const Rect screen{0, 0, 800, 480};
        for (const auto& [name, rect] : controlParts()) {
            EXPECT_TRUE(screen.containsPoint(rect.origin) &&
                        screen.containsPoint({rect.maxX(), rect.maxY()}))
                << name << " leaves the screen";
        }
        int frames = 0;
        for (; frames < 1700 && !report().isOver(); ++frames) {
            stepFrames(1);
            if (!runner()->isVisible() || !runner()->getParent()) {
                continue;
            }
            Rect box = runner()->getBody()->getWorldBoundingBox();
            Rect column{box.minX(), 0, box.size.width, 480};
            for (const auto& [name, rect] : controlParts()) {
                ASSERT_FALSE(overlaps(rect, column))
                    << name << " covers the runner's column at frame " << frames << ", runner x "
                    << box.minX() << " to " << box.maxX();
            }
        }
        EXPECT_TRUE(Role::getInstance()->targetReached) << "the whole level, in " << frames;
        Autoplay::uninstall();
        Director::getInstance()->reset();
        scene = nullptr;
    }
}

}  // namespace
}  // namespace ld::test
