#include "app/PlaceholderApp.h"

#include <cstdio>
#include <string>

#include "app/StateDump.h"
#include "platform/core/Log.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"

namespace ld {
namespace {

void logTouch(const char* phase, const Touch& t) {
    char line[96];
    std::snprintf(line, sizeof line, "touch %d %s at (%g, %g)", t.getId(), phase,
                  static_cast<double>(t.getLocation().x), static_cast<double>(t.getLocation().y));
    Log::info(line);
}

}  // namespace

bool PlaceholderApp::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 32);
    auto scene = Scene::create();
    if (!scene) {
        return false;
    }
    auto touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [](const Touch& t) {
        logTouch("began", t);
        return true;
    };
    touches->onTouchMoved = [](const Touch& t) { logTouch("moved", t); };
    touches->onTouchEnded = [](const Touch& t) { logTouch("ended", t); };
    touches->onTouchCancelled = [](const Touch& t) { logTouch("cancelled", t); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches.get(),
                                                                           scene.get());
    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](std::string_view k) { Log::info("key " + std::string(k) + " down"); };
    keys->onKeyReleased = [](std::string_view k) { Log::info("key " + std::string(k) + " up"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys.get(), scene.get());
    director->runWithScene(scene.get());
    return true;
}

void PlaceholderApp::applicationDidEnterBackground() {
    Log::info("entered background");
    Application::applicationDidEnterBackground();
}

void PlaceholderApp::applicationWillEnterForeground() {
    Log::info("entered foreground");
    Application::applicationWillEnterForeground();
}

void PlaceholderApp::applicationWillTerminate() {
    if (!m_dumpPath.empty()) {
        m_dumpOk = writeStateDump(m_dumpPath,
                                  static_cast<int64_t>(Director::getInstance()->getTotalFrames()));
    }
}

}  // namespace ld
