#include "platform/headless/HeadlessDriver.h"

#include "platform/app/Application.h"
#include "platform/app/MessageBox.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Script.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlTextRasterizer.h"

namespace ld {

int runHeadless(Application& app, const LaunchOptions& options, const HeadlessWrapper& wrap) {
    Script script;
    if (!options.scriptPath.empty()) {
        auto loaded = Script::load(options.scriptPath);
        if (!loaded) {
            Log::error(loaded.error().text());
            return 2;
        }
        script = std::move(loaded.value());
    }
    for (const auto& e : script.entries) {
        if (options.frames >= 0 && e.frame > options.frames) {
            Log::warning(options.scriptPath + ":" + std::to_string(e.line) + ": frame " +
                         std::to_string(e.frame) + " is after the last frame (" +
                         std::to_string(options.frames) + "); ignored");
        }
    }

    int64_t start = options.startTimeMillis.value_or(0);
    if (!options.startTimeMillis) {
        Clock::useSystem();
        start = Clock::nowMillis();
    }
    Clock::useVirtual(start);
    if (options.date) {
        Clock::setDate(*options.date);
    }
    Random::seed(options.seed.value_or(start));
    MessageBox::setRecording(true);

    // Text is set as in a window, so that every label has its real size.
    bool ownRasterizer = SdlTextRasterizer::installIfNone();
    bool ownDecoder = SdlPictureDecoder::installIfNone();
    HeadlessBackend backend(std::move(script), options.frames);
    int rc = app.run(wrap ? wrap(backend) : static_cast<Backend&>(backend));
    if (ownRasterizer) {
        TextRasterizer::install(nullptr);
    }
    if (ownDecoder) {
        Texture::installDecoder(nullptr);
    }
    Log::info("headless run: " + std::to_string(backend.getFrame() - 1) + " frames, clock at " +
              std::to_string(Clock::nowMillis()) + " ms");
    if (!backend.getFailure().empty()) {
        Log::error(backend.getFailure());
        return 3;
    }
    return rc;
}

}  // namespace ld
