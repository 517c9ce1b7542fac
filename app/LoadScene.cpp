#include "app/LoadScene.h"

#include <string>

#include "menu/GameMainMenu.h"
#include "platform/core/Log.h"
#include "platform/event/EventDispatcher.h"
#include "platform/render/Label.h"
#include "platform/scene/Director.h"
#include "run/GameScene.h"
#include "run/SettleAccountsScene.h"
#include "ui/SceneChange.h"
#include "world/GameResource.h"

namespace {

ld::RefPtr<ld::Scene> buildScene(int code) {
    switch (code) {
        case SceneChange::kMainMenu:
            return GameMainMenu::createScene();
        case SceneChange::kRun:
            return GameScene::createScene();
        case SceneChange::kResults:
            return SettleAccountsScene::createScene();
        default:
            return nullptr;
    }
}

bool loadResources(int code) {
    GameResource* res = GameResource::getInstance();
    switch (code) {
        case SceneChange::kMainMenu:
            return res->LoadGameMainMenuRes();
        case SceneChange::kRun:
            return res->LoadGameRes();
        case SceneChange::kResults:
            return res->LoadGameOver();
        default:
            return false;
    }
}

bool runningLoadScene() {
    ld::Scene* running = ld::Director::getInstance()->getRunningScene();
    if (!running) {
        return false;
    }
    for (const auto& child : running->getChildren()) {
        if (dynamic_cast<const LoadScene*>(child.get())) {
            return true;
        }
    }
    return false;
}

}  // namespace

ld::RefPtr<ld::Scene> LoadScene::createScene(int newCode, int oldCode) {
    NewSceneID = newCode;
    OldSceneID = oldCode;
    return ld::Scene::createWith(create().get());
}

ld::RefPtr<LoadScene> LoadScene::create() {
    ld::RefPtr<LoadScene> layer(new LoadScene());
    return layer->init() ? layer : nullptr;
}

bool LoadScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setName("LoadScene");
    const ld::Size visible = ld::Director::getInstance()->getVisibleSize();
    if (auto text = ld::Label::createWithSystemFont(kText, "Arial", 16)) {
        text->setAnchorPoint({0.5f, 0.5f});
        text->setPosition(visible.width / 2, visible.height / 2 - 8);
        addChild(text.get());
    }
    scheduleOnce([this](float dt) { startLoadScene(dt); }, kDelay, "startLoadScene");
    return true;
}

void LoadScene::startLoadScene(float /*dt*/) {
    deleteOldScene(OldSceneID);
    if (!createNewScene(NewSceneID)) {
        ld::Log::error("loading: screen " + std::to_string(NewSceneID) +
                       " could not be made; the loading screen stays");
    }
}

void LoadScene::deleteOldScene(int code) {
    GameResource* res = GameResource::getInstance();
    switch (code) {
        case SceneChange::kMainMenu:
            res->releaseGameMainMenuRes();
            break;
        case SceneChange::kRun:
            res->releaseGameRes();
            break;
        case SceneChange::kResults:
            res->releaseGameOver();
            break;
        default:
            break;
    }
    // Whatever the old screen left listening goes with it; the new one registers its own.
    ld::Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
}

bool LoadScene::createNewScene(int code) {
    if (!loadResources(code)) {
        return false;
    }
    auto scene = buildScene(code);
    if (!scene) {
        return false;
    }
    ld::Director* director = ld::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene.get());
    } else {
        director->runWithScene(scene.get());
    }
    return true;
}

bool LoadScene::changeGameScene(int newCode, int oldCode) {
    NewSceneID = newCode;
    OldSceneID = oldCode;
    deleteOldScene(oldCode);
    return createNewScene(newCode);
}

bool LoadScene::isChanging() {
    return ld::Director::getInstance()->hasPendingScene() || runningLoadScene();
}

void LoadScene::requestChange(int newCode, int oldCode) {
    if (isChanging()) {
        ld::Log::info("screen change (" + std::to_string(newCode) + ", " + std::to_string(oldCode) +
                      ") ignored: another one is under way");
        return;
    }
    if (auto scene = createScene(newCode, oldCode)) {
        ld::Director::getInstance()->replaceScene(scene.get());
    }
}
