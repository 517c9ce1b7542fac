#pragma once

// A run of a shipped level as the game builds it, on a throwaway save, for a benchmark: the
// log quiet, message boxes recorded, no sound, the virtual clock at a fixed start, the tutorial
// skipped. Everything it set up is put back when it goes.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "SilentAudio.h"
#include "app/CommandLine.h"
#include "app/RunShortcut.h"
#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "platform/app/MessageBox.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/sdl/SdlTextRasterizer.h"
#include "platform/store/KeyValueStore.h"
#include "run/GameScene.h"
#include "world/GameResource.h"

class BenchRun {
public:
    /// beforeScene runs once the profile is set for the level, before the run scene is built
    /// (to stock the profile, say).
    BenchRun(const std::string& saveName, int level, const std::function<void()>& beforeScene = {})
        : BenchRun(saveName, ld::CommandLine::RunRequest{false, level}, beforeScene) {}
    BenchRun(const std::string& saveName, const ld::CommandLine::RunRequest& run,
             const std::function<void()>& beforeScene)
        : m_save(std::filesystem::temp_directory_path() / saveName) {
        using namespace ld;
        std::filesystem::remove_all(m_save);
        Log::setQuiet(true);
        MessageBox::setRecording(true);
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(m_save);
        AudioEngine::install(std::make_unique<SilentAudio>());
        Clock::useVirtual(1'798'070'400'000);
        Director::getInstance()->reset();
        m_ownRasterizer = SdlTextRasterizer::installIfNone();
        if (!ResourceLoader::LoaderRes()) {
            return;
        }
        GameData::initModels();
        RunShortcut::prepareProfile(run, 1);
        if (beforeScene) {
            beforeScene();
        }
        GameResource::getInstance()->LoadGameRes();
        GameScene::skipTutorial = true;
        m_scene = GameScene::createScene();
        if (m_scene) {
            Director::getInstance()->runWithScene(m_scene.get());
        }
    }

    ~BenchRun() {
        using namespace ld;
        m_scene = nullptr;
        Director::getInstance()->reset();
        GameScene::skipTutorial = false;
        GameData::clear();
        Role::destroyInstance();
        if (m_ownRasterizer) {
            TextRasterizer::install(nullptr);
        }
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory({});
        AudioEngine::install(nullptr);
        Clock::useSystem();
        std::filesystem::remove_all(m_save);
    }

    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    /// The run scene, or null when the tables or the scene could not be built.
    [[nodiscard]] ld::Scene* scene() const { return m_scene.get(); }

private:
    std::filesystem::path m_save;
    bool m_ownRasterizer = false;
    ld::RefPtr<ld::Scene> m_scene;
};
