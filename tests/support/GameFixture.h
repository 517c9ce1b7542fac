#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/LoadScene.h"
#include "data/Analytics.h"
#include "data/GameData.h"
#include "data/Role.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/AnimationCache.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"
#include "platform/store/KeyValueStore.h"
#include "platform/widgets/Button.h"
#include "run/GameScene.h"
#include "support/ShippedContentFixture.h"
#include "ui/CustomWindow.h"
#include "ui/SceneChange.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"
#include "world/GameResource.h"

namespace ld::test {

/// The game as it ships: the real resources and tables, a fresh save, the recording audio
/// engine, the loading scene behind every change of screen, and the analytics reports kept
/// (kind and level). The login days start with nothing to claim today, so no window comes up
/// over the main menu by itself.
class GameFixture : public ShippedContentFixture {
protected:
    void SetUp() override {
        ShippedContentFixture::SetUp();
        m_previousSink = Analytics::setSink(
            [this](const Analytics::Report& r) { reports.push_back(r.kind + " " + r.level); });
        Analytics::start("0123456789abcdef01234567", "100");
        SceneChange::replaceScene = LoadScene::requestChange;
        UserData::saveLoginAwardProgress(1, 2);
        UserData::saveLoginAwardDate(1, TimeStamp::todayText());
    }

    void TearDown() override {
        Director::getInstance()->reset();
        SceneChange::replaceScene = nullptr;
        GameScene::skipTutorial = false;
        Analytics::end();
        Analytics::setSink(m_previousSink);
        ShippedContentFixture::TearDown();
    }

    /// The running scene's first child of class T, or null.
    template <class T>
    static T* screen() {
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) {
            return nullptr;
        }
        for (const auto& child : scene->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child.get())) {
                return t;
            }
        }
        return nullptr;
    }

    /// Steps until screen<T>() exists, at most limit frames; the frames it took, or -1.
    template <class T>
    int stepUntilScreen(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (screen<T>()) {
                return i;
            }
            stepFrames(1);
        }
        return screen<T>() ? limit : -1;
    }

    /// A finger down and up at a point, one frame each.
    void tapAt(float x, float y, int finger = 0) {
        touchDown(finger, x, y);
        stepFrames(1);
        touchUp(finger, x, y);
        stepFrames(1);
    }
    /// A tap on the centre of a button.
    void tap(Node* button) {
        ASSERT_TRUE(button);
        Vec2 c = centre(button);
        tapAt(c.x, c.y);
    }
    static Vec2 centre(Node* node) {
        Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    /// The tags of the windows open in the normal layer, bottom to top.
    static std::vector<int> normalWindows() {
        std::vector<int> tags;
        if (UIManager::normalLayer) {
            for (const auto& c : UIManager::normalLayer->getChildren()) {
                tags.push_back(c->getTag());
            }
        }
        return tags;
    }

    std::vector<std::string> reports;

private:
    Analytics::Sink m_previousSink;
};

}  // namespace ld::test
