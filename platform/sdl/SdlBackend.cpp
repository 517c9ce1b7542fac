#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/app/MessageBox.h"
#include "platform/core/Log.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Viewport.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/MessageOverlay.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/WindowFrames.h"
#include "platform/sprite/Texture.h"

namespace ld {
namespace {

// An OpenGL renderer whose driver rasterises on the processor (no GPU: a virtual display,
// a remote session, a machine without drivers).
bool drawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) {
        return false;
    }
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (std::strstr(name, software)) {
            return true;
        }
    }
    return false;
}

// No GPU for OpenGL to use: on Linux a machine without a DRM render node. OpenGL would then
// be Mesa's llvmpipe, which is dropped for SDL's software renderer anyway, but only after
// loading LLVM and the DRI driver, which stay mapped: about 55 MB resident for nothing.
bool noGpu() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return false;
        }
    }
    return true;
#else
    return false;
#endif
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend);
    b->m_options = options;
    WindowSettings want{options.fullscreen, options.width, options.height};
    if (!options.windowSettingsPath.empty()) {
        want = WindowSettings::load(options.windowSettingsPath);
    }
    // A size remembered from a larger screen still fits this one.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        want.width = std::min(want.width, usable.w);
        want.height = std::min(want.height, usable.h);
    }
    b->m_windowedWidth = want.width;
    b->m_windowedHeight = want.height;
    b->m_fullscreen = want.fullscreen;
    // Desktop fullscreen: the desktop keeps its video mode and the game is letterboxed in it.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (want.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    b->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, want.width, want.height, flags);
    if (!b->m_window) {
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(b->m_window, WindowSettings::kMinWidth, WindowSettings::kMinHeight);
    const bool chosen = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
    if (!chosen && noGpu()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (b->m_renderer && drawsOnTheProcessor(b->m_renderer) && !chosen) {
        // OpenGL drawn by the processor (llvmpipe) costs several times what SDL's software
        // renderer does, which then also writes straight into the window.
        SDL_DestroyRenderer(b->m_renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        b->m_renderer = nullptr;
    }
    if (!b->m_renderer) {
        // No GPU (a virtual display, a remote session): SDL's own software renderer.
        b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->m_renderer) {
        Log::error(std::string("cannot draw into the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(b->m_renderer, &info);
    Texture::limitSide(std::min(info.max_texture_width, info.max_texture_height));
    Log::info(std::string("video: SDL driver ") + SDL_GetCurrentVideoDriver() + ", renderer " +
              (info.name ? info.name : "unknown"));
    b->m_canvas = std::make_unique<SdlCanvas>(b->m_renderer);
    b->m_canvas->setSkipUnchanged(true);
    b->updateSizes();
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(b->m_window, &w, &h);
    SDL_GetRendererOutputSize(b->m_renderer, &pw, &ph);
    Log::info("window: " + std::to_string(w) + " x " + std::to_string(h) +
              (b->m_fullscreen ? ", fullscreen" : "") + ", drawn at " + std::to_string(pw) + " x " +
              std::to_string(ph) + " pixels");
    b->m_pads.start();
    return b;
}

SdlBackend::~SdlBackend() {
    if (m_window) {
        keepWindowSettings();
    }
    m_canvas.reset();
    if (m_lastFrame) {
        SDL_FreeSurface(m_lastFrame);
    }
    if (m_renderer) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    TextRasterizer::setPixelScale(1);
}

void SdlBackend::updateSizes() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    m_input.setWindowSize(w, h, pw, ph);
    bool fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!m_fullscreen && !fullscreen && w > 0 && h > 0) {
        WindowSettings kept = WindowSettings{false, w, h}.accepted();
        if (kept.width != w || kept.height != h) {
            // Not every window manager honours the minimum size: the window goes back to it.
            SDL_SetWindowSize(m_window, kept.width, kept.height);
        }
        m_windowedWidth = kept.width;
        m_windowedHeight = kept.height;
    }
}

WindowSettings SdlBackend::windowSettings() const {
    return {m_fullscreen, m_windowedWidth, m_windowedHeight};
}

void SdlBackend::keepWindowSettings() const {
    if (!m_options.windowSettingsPath.empty()) {
        (void)windowSettings().save(m_options.windowSettingsPath);
    }
}

void SdlBackend::pollInput(std::vector<InputEvent>& out) {
    out.insert(out.end(), m_afterBox.begin(), m_afterBox.end());
    m_afterBox.clear();
    if (answerMessages(out)) {
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            updateSizes();
        }
        // The window's pixels may be gone (uncovered, shown again, a new back buffer).
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET ||
            (e.type == SDL_WINDOWEVENT && e.window.event != SDL_WINDOWEVENT_MOVED &&
             e.window.event != SDL_WINDOWEVENT_ENTER && e.window.event != SDL_WINDOWEVENT_LEAVE)) {
            m_canvas->invalidate();
        }
        m_pads.handle(e);
        m_input.translate(e, out);
        if (m_input.fullscreenToggled) {
            m_input.fullscreenToggled = false;
            toggleFullscreen();
        }
    }
}

bool SdlBackend::answerMessages(std::vector<InputEvent>& out) {
    for (;;) {
        if (!m_box) {
            if (m_messages.empty()) {
                return false;
            }
            auto [text, title] = std::move(m_messages.front());
            m_messages.erase(m_messages.begin());
            m_box = std::make_unique<MessageOverlay>(text, title);
            m_boxShown = false;
            Log::info("message box up: " + MessageBox::printable(title));
        }
        if (!m_boxShown) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(m_renderer, &w, &h);
            TextRasterizer::setPixelScale(Viewport::fit(w, h, SdlCanvas::kDesignSize).scale);
            m_canvas->invalidate();
            (void)m_canvas->drawScene(m_box->scene(), w, h);
            keepLastFrame(w, h);
            SDL_RenderPresent(m_renderer);
            m_boxShown = true;
        }
        SDL_Event e;
        if (!SDL_PollEvent(&e)) {
            return true;
        }
        m_pads.handle(e);
        if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET ||
            e.type == SDL_RENDER_DEVICE_RESET) {
            updateSizes();
            m_boxShown = false;
        }
        switch (MessageOverlay::answer(e)) {
            case MessageOverlay::Answer::Close:
                m_box.reset();
                m_canvas->invalidate();
                break;
            case MessageOverlay::Answer::Quit:
                // The game takes it as it would have without a box.
                m_input.translate(e, out);
                m_box.reset();
                m_messages.clear();
                m_canvas->invalidate();
                return false;
            case MessageOverlay::Answer::None:
                break;
        }
    }
}

void SdlBackend::keepLastFrame(int w, int h) {
    if (m_options.screenshotPath.empty()) {
        return;
    }
    // Read back before presenting: afterwards the back buffer is undefined.
    if (m_lastFrame && (m_lastFrame->w != w || m_lastFrame->h != h)) {
        SDL_FreeSurface(m_lastFrame);
        m_lastFrame = nullptr;
    }
    if (!m_lastFrame) {
        m_lastFrame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    }
    if (m_lastFrame) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, m_lastFrame->pixels,
                             m_lastFrame->pitch);
    }
}

void SdlBackend::draw(Scene* scene) {
    int w = 0, h = 0;
    // The renderer's pixels, not the window's points: on a high-density screen there are more.
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    TextRasterizer::setPixelScale(Viewport::fit(w, h, SdlCanvas::kDesignSize).scale);
    if (m_canvas->drawScene(scene, w, h).unchanged) {
        // The window still shows this very frame: nothing to draw, read back or present.
        return;
    }
    keepLastFrame(w, h);
    SDL_RenderPresent(m_renderer);
}

float SdlBackend::waitNextFrame(double interval) {
    return static_cast<float>(m_pacer.wait(interval));
}

void SdlBackend::runFrames(const std::function<bool()>& frame) {
    runWindowFrames([this, frame] {
        if (answerMessages(m_afterBox)) {
            // The game waits for the answer; on the desktop a frame's sleep keeps it idle.
            sleepUntilNextFrame(1.0 / 32);
            return true;
        }
        return frame();
    });
}

void SdlBackend::toggleFullscreen() {
    if (!m_fullscreen) {
        updateSizes();  // the window's size as it leaves it
    }
    m_fullscreen = !m_fullscreen;
    m_canvas->invalidate();
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int width = m_windowedWidth;
    int height = m_windowedHeight;
    if (!m_fullscreen) {
        // Back to its own size, also for a window that opened fullscreen.
        SDL_SetWindowSize(m_window, width, height);
    }
    updateSizes();
    // The window system may still report the fullscreen size; its resize events follow.
    m_windowedWidth = width;
    m_windowedHeight = height;
    keepWindowSettings();
}

bool SdlBackend::writeScreenshot() {
    if (m_options.screenshotPath.empty()) {
        return false;
    }
    if (!m_lastFrame) {
        Log::error("no frame was drawn, so no screenshot is written to " +
                   m_options.screenshotPath);
        return false;
    }
    return OffscreenCanvas::writePng(m_lastFrame, m_options.screenshotPath);
}

void SdlBackend::queueMessage(const std::string& text, const std::string& title) {
    m_messages.emplace_back(text, title);
}

}  // namespace ld
