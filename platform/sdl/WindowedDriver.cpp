#include "platform/sdl/WindowedDriver.h"

#include "platform/app/Application.h"
#include "platform/app/MessageBox.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/files/ConfigFile.h"
#include "platform/sdl/AudioEngineMixer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlTextRasterizer.h"

namespace ld {

int runWindowed(Application& app, const LaunchOptions& options) {
    const bool ownDecoder = SdlPictureDecoder::installIfNone();
    Clock::useSystem();
    Random::seed(options.seed.value_or(Clock::nowMillis()));
    SdlBackend::Options windowOptions;
    windowOptions.title = "Lantern Dash";
    windowOptions.screenshotPath = options.screenshotPath;
    windowOptions.windowSettingsPath = ConfigFile::directory() / WindowSettings::kFileName;
    auto backend = SdlBackend::create(windowOptions);
    if (!backend) {
        Log::error("no window; lantern-dash --headless runs without one");
        if (ownDecoder) {
            Texture::installDecoder(nullptr);
        }
        return 1;
    }
    if (auto mixer = MixerAudioEngine::create()) {
        AudioEngine::install(std::move(mixer));
    }
    bool ownRasterizer = SdlTextRasterizer::installIfNone();
    SdlBackend* window = backend.get();
    MessageBox::setPresenter([window](const std::string& text, const std::string& title) {
        window->queueMessage(text, title);
    });

    int rc = app.run(*backend);

    if (!options.screenshotPath.empty()) {
        if (backend->writeScreenshot()) {
            Log::info("screenshot written to " + options.screenshotPath);
        } else if (rc == 0) {
            rc = 1;
        }
    }
    MessageBox::setPresenter({});
    AudioEngine::getInstance().end();
    AudioEngine::install(nullptr);
    if (ownRasterizer) {
        TextRasterizer::install(nullptr);
    }
    if (ownDecoder) {
        Texture::installDecoder(nullptr);
    }
    return rc;
}

}  // namespace ld
