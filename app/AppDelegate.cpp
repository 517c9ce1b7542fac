#include "app/AppDelegate.h"

#include "app/HelloWorld.h"
#include "app/LoadScene.h"
#include "app/RunShortcut.h"
#include "app/SaveNotice.h"
#include "app/StartLanguage.h"
#include "app/StateDump.h"
#include "data/Analytics.h"
#include "data/GameData.h"
#include "data/Role.h"
#include "menu/GameMainMenu.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/MessageBox.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "run/GameLogic.h"
#include "run/GameScene.h"
#include "run/replay/ReplaySession.h"
#include "ui/Bindings.h"
#include "ui/KeyBindingsFile.h"
#include "ui/SceneChange.h"
#include "world/GameResource.h"

AppDelegate::AppDelegate(Options options) : m_options(std::move(options)) {}

AppDelegate::~AppDelegate() {
    // A screen still up (a launch that never ran its frames) is torn down while the profile
    // and the tables it saves and reads are still there.
    ld::Director::getInstance()->reset();
    Analytics::end();
    if (SceneChange::replaceScene == LoadScene::requestChange) {
        SceneChange::replaceScene = nullptr;
    }
    GameScene::skipTutorial = false;
    ld::Singleton<GameResource>::destroy();
    Role::destroyInstance();
    GameData::clear();
    ld::resetLanguage();
}

bool AppDelegate::applicationDidFinishLaunching() {
    Analytics::start(Analytics::configuredKey(), kAnalyticsChannel);
    Analytics::report("start");
    ld::Director::getInstance()->setAnimationInterval(1.0 / 32 / m_options.speed);
    SceneChange::replaceScene = LoadScene::requestChange;
    // A player's keys are a desktop comfort; headless runs play the game's own, so that a
    // script plays the same on every machine.
    if (!ld::LaunchOptions::current().headless) {
        std::string problem = Bindings::getInstance()->useFile(KeyBindingsFile::defaultPath());
        if (!problem.empty()) {
            ld::MessageBox::show(problem, "Lantern Dash");
        }
    }
    // Opened here, on the run's clock, so that a broken save is named after the run's time.
    SaveNotice::showIfNotKept(ld::KeyValueStore::getInstance());
    ld::chooseStartLanguage();
    if (!showFirstScreen()) {
        ld::Log::error("the game could not show its first screen");
        return false;
    }
    return true;
}

bool AppDelegate::showFirstScreen() {
    switch (m_options.start) {
        case Start::Splash: {
            auto splash = HelloWorld::createScene();
            if (!splash) {
                return false;
            }
            ld::Director::getInstance()->runWithScene(splash.get());
            return true;
        }
        case Start::Menu: {
            if (!HelloWorld::loadTables()) {
                return false;
            }
            Role* profile = Role::getInstance();
            profile->initGameData();
            profile->initBuyData();
            profile->initGameLevel();
            return LoadScene::changeGameScene(SceneChange::kMainMenu, SceneChange::kSplash);
        }
        case Start::Run:
            if (!HelloWorld::loadTables()) {
                return false;
            }
            ld::RunShortcut::prepareProfile(m_options.run, m_options.role);
            // A designer's level is played as asked, the tutorial pending or not.
            GameScene::skipTutorial = true;
            return LoadScene::changeGameScene(SceneChange::kRun, SceneChange::kSplash);
        case Start::Replay:
            if (!HelloWorld::loadTables()) {
                return false;
            }
            // The loading scene reads the profile (the level, the mode) before the run puts
            // the rest of the recorded start back.
            ReplaySession::prepare();
            return LoadScene::changeGameScene(SceneChange::kRun, SceneChange::kSplash);
    }
    return false;
}

void AppDelegate::applicationDidEnterBackground() {
    Analytics::report("background");
    ld::Director* director = ld::Director::getInstance();
    ld::Scene* scene = director->getRunningScene();
    auto* run = scene && !director->hasPendingScene()
                    ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kLayerTag))
                    : nullptr;
    // Only a run that is going on pauses: over a supply or revive window a pause window
    // would resume a run that is held or over when it closes.
    if (run && run->getGameLogic() && !run->getGameLogic()->isPaused() &&
        !Role::getInstance()->targetReached) {
        run->OpenPauseGameWin();
    }
    Application::applicationDidEnterBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    Analytics::report("foreground");
    Application::applicationWillEnterForeground();
    GameMainMenu::enterForeground();
}

void AppDelegate::applicationWillTerminate() {
    // Reported while the save folder, where the reports go, is still open.
    Analytics::report("end");
    if (!m_options.dumpPath.empty()) {
        m_dumpOk =
            ld::writeStateDump(m_options.dumpPath,
                               static_cast<int64_t>(ld::Director::getInstance()->getTotalFrames()));
    }
}
