#include "app/RunApp.h"

#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "run/GameScene.h"
#include "ui/SceneChange.h"
#include "world/CustomMap.h"
#include "world/GameResource.h"

namespace ld {
namespace {

void holdLastFrame(int newCode, int oldCode) {
    static constexpr const char* kNames[] = {"the splash", "the main menu", "a run",
                                             "the results screen"};
    const char* name = newCode >= 0 && newCode <= 3 ? kNames[newCode] : "an unknown screen";
    Log::info("the run asks for " + std::string(name) + " (" + std::to_string(newCode) + ", " +
              std::to_string(oldCode) + "), which is not built yet: the run stays on its last " +
              "frame");
    if (GameScene::defineGameScene) {
        GameScene::defineGameScene->unscheduleUpdate();
    }
}

}  // namespace

RunApp::RunApp(CommandLine::RunRequest run, std::optional<int> role, std::string dumpPath)
    : PlaceholderApp(std::move(dumpPath)), m_run(run), m_role(role) {}

RunApp::~RunApp() {
    if (SceneChange::replaceScene == holdLastFrame) {
        SceneChange::replaceScene = nullptr;
    }
    GameScene::skipTutorial = false;
}

std::string RunApp::missingContent(const CommandLine::RunRequest& run) {
    FileUtils& files = FileUtils::getInstance();
    if (!run.endless) {
        std::string map = CustomMap::mapFileName(run.level);
        if (!files.exists(map)) {
            return "level " + std::to_string(run.level) + " has no map (" + map + ")";
        }
        return {};
    }
    // The endless draw takes its maps from the twenty campaign levels.
    for (int level = 1; level <= 20; ++level) {
        std::string map = CustomMap::mapFileName(level);
        if (!files.exists(map)) {
            return "the endless mode needs the map of level " + std::to_string(level) + " (" + map +
                   ")";
        }
    }
    return {};
}

void RunApp::prepareProfile(const CommandLine::RunRequest& run, std::optional<int> role) {
    Role* profile = Role::getInstance();
    profile->initGameData();
    profile->initBuyData();
    profile->initGameLevel();
    profile->clearSelectData();
    profile->gameMode = run.endless ? 2 : 1;
    profile->levelId = run.endless ? 1 : run.level;
    profile->setRoleId(role.value_or(UserData::getSelectRoleId()));
    int level = profile->getRoleLevel();
    profile->setConfigData();
    if (GameData::pStdRoleLevelProvider) {
        if (const StdRoleLevel* row = GameData::pStdRoleLevelProvider->getStdRoleLevelById(level)) {
            profile->redBagBonus = static_cast<float>(row->redBagAdd) / 100;
            profile->sprintTimeBonus = static_cast<float>(row->sprintTimeAdd) / 100;
            profile->scoreBonus = static_cast<float>(row->scoreAdd) / 100;
        }
    }
    if (profile->getRoleId() == 3) {
        profile->setRole3Resurgence();
    }
}

bool RunApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 32);
    if (auto tables = ResourceLoader::LoaderRes(); !tables) {
        Log::error("the data tables cannot be read: " + tables.error().text());
        return false;
    }
    GameData::initModels();
    prepareProfile(m_run, m_role);
    GameResource::getInstance()->LoadGameRes();
    SceneChange::replaceScene = holdLastFrame;
    GameScene::skipTutorial = true;
    auto scene = GameScene::createScene();
    if (!scene) {
        Log::error("the run scene cannot be built");
        return false;
    }
    director->runWithScene(scene.get());
    return true;
}

void RunApp::applicationDidEnterBackground() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene) {
        if (auto* run = dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kLayerTag))) {
            run->OpenPauseGameWin();
        }
    }
    PlaceholderApp::applicationDidEnterBackground();
}

}  // namespace ld
