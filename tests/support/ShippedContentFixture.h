#pragma once

#include <memory>

#include "data/GameData.h"
#include "data/Role.h"
#include "platform/audio/AudioEngine.h"
#include "platform/files/FileUtils.h"
#include "platform/sprite/AnimationCache.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"
#include "platform/store/KeyValueStore.h"
#include "support/HeadlessFixture.h"
#include "support/LogCapture.h"

namespace ld::test {

/// The game's real resources on a fresh save, with the recording audio engine, empty caches, a
/// new profile and the log captured; all of it put back afterwards.
class ShippedContentFixture : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(saveDir());
        FileUtils::getInstance().setResourceRoot(LD_SOURCE_RESOURCES);
        AudioEngine::install(std::make_unique<RecordingAudioEngine>());
        clearCaches();
        Role::destroyInstance();
        log = std::make_unique<LogCapture>();
    }

    void TearDown() override {
        GameData::clear();
        Role::destroyInstance();
        log.reset();
        HeadlessFixture::TearDown();
        clearCaches();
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

    std::unique_ptr<LogCapture> log;
};

}  // namespace ld::test
