#pragma once

// A run of a shipped level as the game builds it, for a benchmark (the game's state as
// BenchGame sets it), the tutorial skipped. Everything it set up is put back when it goes.

#include <functional>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "app/CommandLine.h"
#include "app/RunShortcut.h"
#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "platform/scene/Director.h"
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
        : m_game(saveName) {
        using namespace ld;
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
        m_scene = nullptr;
        GameScene::skipTutorial = false;
    }

    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    /// The run scene, or null when the tables or the scene could not be built.
    [[nodiscard]] ld::Scene* scene() const { return m_scene.get(); }

private:
    BenchGame m_game;
    ld::RefPtr<ld::Scene> m_scene;
};
