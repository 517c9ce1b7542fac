#include "tools/MapPreviewScroll.h"

#include <cstdio>
#include <memory>

#include "platform/app/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/OffscreenBackend.h"
#include "platform/sdl/WindowedDriver.h"
#include "tools/MapPreviewScene.h"

namespace tool {
namespace {

// A run's speed: one 8 px step per frame.
constexpr int kScrollStep = 8;

class ScrollApp : public ld::Application {
public:
    ScrollApp(int id, int startX) : m_id(id), m_x(startX) {}

    bool applicationDidFinishLaunching() override {
        ld::Director* director = ld::Director::getInstance();
        director->setAnimationInterval(1.0 / 32);
        m_preview = buildMapPreview(m_id, m_x, error);
        auto scene = ld::Scene::createWith(m_preview.root.get());
        if (!scene) {
            return false;
        }
        director->runWithScene(scene.get());
        // Pans to the map's end, then starts again from its beginning.
        m_preview.root->schedule(
            [this](float) {
                m_x = m_x + kScrollStep > m_preview.maxCameraX ? 0 : m_x + kScrollStep;
                m_preview.moveCamera(m_x);
            },
            0, "pan");
        return true;
    }

    std::string error;

private:
    int m_id;
    int m_x;
    MapPreview m_preview;
};

}  // namespace

int runScroll(int id, int startX, const ld::LaunchOptions& options) {
    ScrollApp app(id, startX);
    int rc = 0;
    if (!options.headless) {
        rc = ld::runWindowed(app, options);
    } else {
        std::unique_ptr<ld::OffscreenBackend> offscreen;
        rc = ld::runHeadless(app, options, [&](ld::HeadlessBackend& headless) -> ld::Backend& {
            offscreen = ld::OffscreenBackend::create(headless);
            return offscreen ? static_cast<ld::Backend&>(*offscreen) : headless;
        });
        if (rc == 0 && !options.screenshotPath.empty() &&
            !(offscreen && offscreen->savePng(options.screenshotPath))) {
            app.error = "cannot write " + options.screenshotPath;
            rc = 1;
        }
    }
    if (!app.error.empty()) {
        std::fprintf(stderr, "map preview: %s\n", app.error.c_str());
        return rc == 0 ? 1 : rc;
    }
    return rc;
}

}  // namespace tool
