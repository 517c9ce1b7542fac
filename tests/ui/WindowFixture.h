#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/GameEventData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "platform/audio/AudioEngine.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameEventRecorder.h"
#include "support/HeadlessFixture.h"
#include "support/LogCapture.h"
#include "ui/GameEvents.h"
#include "ui/OpenWindows.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace ld::test {

/// The game's windows on a running screen with the game's own art and tables: a fresh save
/// and profile, a recording audio engine, the window layers, and every game event posted
/// kept in order. Buttons are pressed the way a player presses them: found by window and
/// name (or given as a node), touched at their centre.
class WindowFixture : public HeadlessFixture {
protected:
    using Posted = GameEventRecorder::Posted;
    static Posted plain(const std::string& name) { return GameEventRecorder::plain(name); }
    static Posted with(const std::string& name, int id, int result) {
        return GameEventRecorder::with(name, id, result);
    }

    void SetUp() override {
        HeadlessFixture::SetUp();
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(saveDir());
        clearCaches();
        // The login days' digits; the main menu's resource step loads them in the game.
        ASSERT_TRUE(
            SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/number/yellow.plist"));
        Role::destroyInstance();
        AudioEngine::install(std::make_unique<RecordingAudioEngine>());
        log = std::make_unique<LogCapture>();
        {
            auto tables = ResourceLoader::LoaderRes();
            ASSERT_TRUE(tables) << tables.error().text();
        }
        scene = runEmptyScene();
        UIManager::initialize(scene);
        recorder = std::make_unique<GameEventRecorder>();
    }

    void TearDown() override {
        HeadlessFixture::TearDown();
        GameData::clear();
        log.reset();
        AudioEngine::install(nullptr);
        Role::destroyInstance();
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory({});
        clearCaches();
    }

    static void clearCaches() {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }

    /// Starts the save afresh in a folder of its own.
    void freshSave(const std::string& folder) {
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(saveDir() / folder);
    }

    /// Long enough for a window's pop-in to end, so its buttons stand where they stay.
    void settle() { stepFrames(20); }

    /// A finger down and up on the middle of the node, and a frame to deliver them.
    void tap(const Node* node, int finger = 0) {
        ASSERT_NE(node, nullptr);
        Vec2 at = centre(node);
        touchDown(finger, at.x, at.y);
        touchUp(finger, at.x, at.y);
        stepFrames(1);
    }

    /// Two fingers on two nodes in the same frame, both lifted in the next.
    void tapTogether(const Node* a, const Node* b) {
        Vec2 pa = centre(a);
        Vec2 pb = centre(b);
        touchDown(0, pa.x, pa.y);
        touchDown(1, pb.x, pb.y);
        stepFrames(1);
        touchUp(0, pa.x, pa.y);
        touchUp(1, pb.x, pb.y);
        stepFrames(1);
    }

    static Vec2 centre(const Node* node) {
        Size s = node->getContentSize();
        return node->convertToWorldSpace({s.width / 2, s.height / 2});
    }

    /// The first node below root (root included) with that name, or null.
    static Node* findNamed(Node* root, const std::string& name) {
        if (!root) {
            return nullptr;
        }
        if (root->getName() == name) {
            return root;
        }
        for (const auto& child : root->getChildren()) {
            if (Node* found = findNamed(child.get(), name)) {
                return found;
            }
        }
        return nullptr;
    }

    /// The top-most open window of that class name, or nothing.
    static const OpenWindow* findWindow(const std::vector<OpenWindow>& list,
                                        const std::string& window) {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->name == window) {
                return &*it;
            }
        }
        return nullptr;
    }
    static const OpenButton* findButton(const OpenWindow* w, const std::string& button) {
        if (!w) {
            return nullptr;
        }
        for (auto it = w->buttons.rbegin(); it != w->buttons.rend(); ++it) {
            if (it->name == button) {
                return &*it;
            }
        }
        return nullptr;
    }
    /// Whether the button of that window would take a touch now.
    static bool canTap(const std::string& window, const std::string& button) {
        auto list = listOpenWindows();
        return findButton(findWindow(list, window), button) != nullptr;
    }
    static bool isOpen(const std::string& window) {
        auto list = listOpenWindows();
        return findWindow(list, window) != nullptr;
    }
    static Vec2 centreOf(const OpenButton& b) {
        return {b.rect.origin.x + b.rect.size.width / 2, b.rect.origin.y + b.rect.size.height / 2};
    }

    /// A tap (down and up in one frame) at the button's centre; false when no such button
    /// would take it.
    bool tap(const std::string& window, const std::string& button) {
        auto list = listOpenWindows();
        const OpenButton* b = findButton(findWindow(list, window), button);
        if (!b) {
            return false;
        }
        Vec2 c = centreOf(*b);
        touchDown(0, c.x, c.y);
        touchUp(0, c.x, c.y);
        stepFrames(1);
        return true;
    }
    /// Two fingers down on the button, then both up in one frame.
    bool tapWithTwoFingers(const std::string& window, const std::string& button) {
        auto list = listOpenWindows();
        const OpenButton* b = findButton(findWindow(list, window), button);
        if (!b) {
            return false;
        }
        Vec2 c = centreOf(*b);
        touchDown(0, c.x - 3, c.y);
        touchDown(1, c.x + 3, c.y);
        stepFrames(1);
        touchUp(0, c.x - 3, c.y);
        touchUp(1, c.x + 3, c.y);
        stepFrames(1);
        return true;
    }

    /// Every game event posted since the window layers were made, in order.
    std::vector<Posted>& posted() { return recorder->posted; }
    /// The events posted with that name.
    [[nodiscard]] std::vector<Posted> postedNamed(const std::string& name) const {
        return recorder->named(name);
    }

    /// What a bundle changes in the save.
    struct Stock {
        int redBags = 0;
        int bullets = 0;
        int firecrackers = 0;
        bool operator==(const Stock&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Stock& s) {
            return os << "{red " << s.redBags << ", bullets " << s.bullets << ", firecrackers "
                      << s.firecrackers << "}";
        }
    };
    static Stock stock() {
        return {UserData::getRedBag(), UserData::getBulletCount(), UserData::getDaoDanCount()};
    }

    Scene* scene = nullptr;
    std::unique_ptr<LogCapture> log;
    std::unique_ptr<GameEventRecorder> recorder;
};

}  // namespace ld::test
