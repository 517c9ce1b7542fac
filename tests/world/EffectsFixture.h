#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/AnimationCache.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"
#include "platform/store/KeyValueStore.h"
#include "support/HeadlessFixture.h"
#include "support/TempDir.h"

namespace ld::test {

/// A running empty scene, a fresh store, an empty resource root of the test's own, a fresh
/// recording audio engine, empty picture and animation caches, and every log line kept.
/// Pictures and frames are made in memory, so no test depends on the game's art.
class EffectsFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(saveDir());
        FileUtils::getInstance().setResourceRoot(m_root.path());
        AudioEngine::install(std::make_unique<RecordingAudioEngine>());
        clearCaches();
        m_previousSink = Log::setSink([this](LogLevel, const std::string& l) {
            logLines.push_back(l);
            if (onLog) {
                onLog(l);
            }
        });
        Log::setQuiet(true);
        scene = runEmptyScene();
    }

    void TearDown() override {
        HeadlessFixture::TearDown();
        clearCaches();
        Log::setSink(m_previousSink);
        Log::setQuiet(false);
        AudioEngine::install(nullptr);
        FileUtils::getInstance().setResourceRoot({});
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory({});
    }

    static void clearCaches() {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        AnimationCache::getInstance().removeAllAnimations();
    }

    /// A plain w × h picture in the texture cache under name.
    static RefPtr<Texture> addPicture(const std::string& name, int w, int h) {
        auto texture = Texture::createWithPixels(
            w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255), name);
        TextureCache::getInstance().addTexture(name, texture);
        return texture;
    }

    /// Frames "<name>_1.png" … "<name>_<count>.png", each w × h, side by side in one picture.
    static void addFrames(const std::string& name, int count, int w, int h) {
        auto texture = addPicture(name + ".png", w * count, h);
        for (int i = 0; i < count; ++i) {
            SpriteFrameCache::getInstance().addSpriteFrame(
                SpriteFrame::create(texture,
                                    Rect(static_cast<float>(i * w), 0, static_cast<float>(w),
                                         static_cast<float>(h)),
                                    false, {}, Size(static_cast<float>(w), static_cast<float>(h))),
                name + "_" + std::to_string(i + 1) + ".png");
        }
    }

    [[nodiscard]] const std::filesystem::path& root() const { return m_root.path(); }
    [[nodiscard]] bool isChild(const Node* n) const {
        for (const auto& c : scene->getChildren()) {
            if (c.get() == n) {
                return true;
            }
        }
        return false;
    }

    Scene* scene = nullptr;
    std::vector<std::string> logLines;
    std::function<void(const std::string&)> onLog;

private:
    TempDir m_root;
    Log::Sink m_previousSink;
};

}  // namespace ld::test
