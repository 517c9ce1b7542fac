#include "menu/MenuDevApp.h"

#include <string>

#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "menu/GameMainMenu.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "ui/SceneChange.h"
#include "world/GameResource.h"

namespace {

constexpr int kMenuScene = 1;

void requestScene(int newCode, int oldCode) {
    ld::Log::info("scene change requested: " + std::to_string(newCode) + " from " +
                  std::to_string(oldCode));
    if (newCode != kMenuScene) {
        ld::Log::info("no loading scene yet: staying on the menu");
        return;
    }
    GameResource::getInstance()->releaseGameMainMenuRes();
    GameResource::getInstance()->LoadGameMainMenuRes();
    if (auto scene = GameMainMenu::createScene()) {
        ld::Director::getInstance()->replaceScene(scene.get());
    }
}

}  // namespace

bool MenuDevApp::applicationDidFinishLaunching() {
    ld::Director* director = ld::Director::getInstance();
    director->setAnimationInterval(1.0 / 32);
    if (auto tables = ResourceLoader::LoaderRes(); !tables) {
        ld::Log::error("the data tables could not be loaded: " + tables.error().text());
        return false;
    }
    GameData::initModels();
    Role* profile = Role::getInstance();
    profile->initGameData();
    profile->initBuyData();
    profile->initGameLevel();
    GameResource::getInstance()->LoadGameMainMenuRes();
    SceneChange::replaceScene = requestScene;
    auto scene = GameMainMenu::createScene();
    if (!scene) {
        ld::Log::error("the main menu could not be built");
        return false;
    }
    director->runWithScene(scene.get());
    return true;
}

void MenuDevApp::applicationWillEnterForeground() {
    Application::applicationWillEnterForeground();
    GameMainMenu::enterForeground();
}
