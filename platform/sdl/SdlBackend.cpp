#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlCanvas.h"

namespace ld {
std::unique_ptr<SdlBackend> SdlBackend::create(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlBackend> b(new SdlBackend);
    b->m_options = options;
    b->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->m_window) {
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    b->m_renderer = SDL_CreateRenderer(b->m_window, -1, SDL_RENDERER_ACCELERATED);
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
    Log::info(std::string("video: SDL driver ") + SDL_GetCurrentVideoDriver() + ", renderer " +
              (info.name ? info.name : "unknown"));
    b->m_canvas = std::make_unique<SdlCanvas>(b->m_renderer);
    b->updateSizes();
    return b;
}

SdlBackend::~SdlBackend() {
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
}

void SdlBackend::updateSizes() {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    SDL_GetRendererOutputSize(m_renderer, &pw, &ph);
    m_input.setWindowSize(w, h, pw, ph);
}

void SdlBackend::pollInput(std::vector<InputEvent>& out) {
    // Modal until dismissed; the frame pacer starts a new grid afterwards.
    for (const auto& [text, title] : m_messages) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), m_window) !=
            0) {
            Log::warning(std::string("cannot show a message box: ") + SDL_GetError());
        }
    }
    m_messages.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          e.window.event == SDL_WINDOWEVENT_RESIZED)) {
            updateSizes();
        }
        m_input.translate(e, out);
        if (m_input.fullscreenToggled) {
            m_input.fullscreenToggled = false;
            toggleFullscreen();
        }
    }
}

void SdlBackend::draw(Scene* scene) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    m_canvas->drawScene(scene, w, h);
    if (!m_options.screenshotPath.empty()) {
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
    SDL_RenderPresent(m_renderer);
}

float SdlBackend::waitNextFrame(double interval) {
    return static_cast<float>(m_pacer.wait(interval));
}

void SdlBackend::toggleFullscreen() {
    m_fullscreen = !m_fullscreen;
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateSizes();
}

bool SdlBackend::writeScreenshot() {
    if (m_options.screenshotPath.empty() || !m_lastFrame) {
        return false;
    }
    if (IMG_SavePNG(m_lastFrame, m_options.screenshotPath.c_str()) != 0) {
        Log::error("cannot write screenshot " + m_options.screenshotPath + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlBackend::queueMessage(const std::string& text, const std::string& title) {
    m_messages.emplace_back(text, title);
}

}  // namespace ld
