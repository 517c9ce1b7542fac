#include "platform/app/Application.h"

#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/scene/Director.h"
#include "platform/store/KeyValueStore.h"

namespace ld {
namespace {
Application* g_instance = nullptr;
}

Application::Application() : m_current(g_instance, this) {}

Application::~Application() = default;

Application* Application::getInstance() {
    return g_instance;
}

void Application::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance().pauseAll();
}

void Application::applicationWillEnterForeground() {
    AudioEngine::getInstance().resumeAll();
    Director::getInstance()->startAnimation();
}

int Application::run(Backend& backend) {
    // The launch is the first frame's work: it sees one time, as a frame does, and the first
    // frame steps from it (a run made at launch starts where its replay says it did).
    Clock::latch();
    if (!applicationDidFinishLaunching()) {
        Director::getInstance()->reset();
        return 1;
    }
    FrameLoop loop(backend, this);
    loop.run([this] {
        applicationWillTerminate();
        Director::getInstance()->reset();
        // Singletons outlive the process's end; the store is closed here so its journal is
        // folded in.
        KeyValueStore::closeInstance();
    });
    return 0;
}

}  // namespace ld
