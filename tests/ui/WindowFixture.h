#pragma once

#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "platform/app/MessageBox.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"
#include "platform/store/KeyValueStore.h"
#include "support/HeadlessFixture.h"
#include "support/LogCapture.h"
#include "ui/UIBaseLayer.h"
#include "ui/UIManager.h"

namespace ld::test {

/// The game's windows on a running screen with the game's own art and tables: a fresh store
/// (the test's save folder), a fresh profile, a recording audio engine, the window layers,
/// and touches that press a node the way a finger would.
class WindowFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(saveDir());
        clearCaches();
        // The login days' digits; the main menu's resource step loads them in the game.
        ASSERT_TRUE(
            SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/number/yellow.plist"));
        AudioEngine::install(std::make_unique<RecordingAudioEngine>());
        Role::destroyInstance();
        log = std::make_unique<LogCapture>();
        ASSERT_EQ(ResourceLoader::LoaderRes(), 1) << ResourceLoader::lastError();
        scene = runEmptyScene();
        UIManager::initialize(scene);
    }

    void TearDown() override {
        HeadlessFixture::TearDown();
        GameData::clear();
        Role::destroyInstance();
        log.reset();
        AudioEngine::install(nullptr);
        clearCaches();
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory({});
    }

    static void clearCaches() {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }

    /// Lets a window's opening pop finish, so it stands where it stays.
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

    static RecordingAudioEngine& audio() {
        return static_cast<RecordingAudioEngine&>(AudioEngine::getInstance());
    }

    Scene* scene = nullptr;
    std::unique_ptr<LogCapture> log;
};

}  // namespace ld::test
