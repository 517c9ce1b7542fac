#include "platform/sdl/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sprite/Texture.h"

namespace ld {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

// The canvas's side of its uploads. Each picture's GPU copy hangs off the picture and is
// destroyed with it, unless the canvas (and so its renderer) went first.
struct SdlCanvas::Uploads {
    SDL_Renderer* renderer = nullptr;
    bool alive = true;
};

namespace {

struct GpuCopies final : Texture::BackendData {
    struct Copy {
        std::weak_ptr<SdlCanvas::Uploads> owner;
        SDL_Texture* texture = nullptr;
        // No pixel lets anything through: drawn unfaded it needs no blending.
        bool opaque = false;
    };
    std::vector<Copy> copies;

    ~GpuCopies() override {
        for (Copy& c : copies) {
            if (auto owner = c.owner.lock(); owner && owner->alive) {
                SDL_DestroyTexture(c.texture);
            }
        }
    }
};

// With `mirrored` the texture is twice as wide: the picture, then the picture mirrored left
// to right, so a mirrored sprite is an upright copy for SDL's software renderer (which
// otherwise mirrors through a slow path of its own).
SDL_Texture* upload(SDL_Renderer* renderer, const Texture& picture, bool mirrored) {
    int w = picture.getPixelsWide();
    int h = picture.getPixelsHigh();
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    int tw = mirrored ? w * 2 : w;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, h);
    if (!t) {
        Log::error("cannot upload picture " + picture.name() + ": " + SDL_GetError());
        return nullptr;
    }
    const std::vector<uint8_t>& px = picture.pixels();
    if (mirrored) {
        std::vector<uint8_t> both(static_cast<size_t>(tw) * h * 4);
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = &px[static_cast<size_t>(y) * w * 4];
            uint8_t* out = &both[static_cast<size_t>(y) * tw * 4];
            std::memcpy(out, row, static_cast<size_t>(w) * 4);
            for (int x = 0; x < w; ++x) {
                std::memcpy(out + (static_cast<size_t>(tw) - 1 - x) * 4, row + x * 4, 4);
            }
        }
        SDL_UpdateTexture(t, nullptr, both.data(), tw * 4);
    } else {
        SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

bool isOpaque(const Texture& picture) {
    const std::vector<uint8_t>& px = picture.pixels();
    for (size_t i = 3; i < px.size(); i += 4) {
        if (px[i] != 255) {
            return false;
        }
    }
    return true;
}

// Readies a batch for SDL's software renderer. Texture coordinates move into the left half
// of the texture uploaded with its mirror beside it, mirrored upright quads into the right
// half. Corners of quads go to whole pixels: it copies upright quads as whole-pixel
// rectangles, and rounding each on its own would open one-pixel gaps between neighbours
// (the slices of a zoomed nine-slice, tiles of a map at a fractional scroll).
void prepareForSoftware(Vertex* v, const int* indices, int indexCount) {
    for (int k = 0; k + 5 < indexCount; k += 6) {
        const int* q = indices + k;
        if (q[1] != q[3]) {
            // Two separate triangles (a quarter-turned picture).
            for (int i = 0; i < 6; ++i) {
                v[q[i]].u *= 0.5f;
            }
            continue;
        }
        Vertex* c = v + q[0];
        bool flatBottom = std::abs(c[0].y - c[1].y) < 0.01f && std::abs(c[2].y - c[3].y) < 0.01f;
        bool mirrored = flatBottom && (c[1].u - c[0].u) * (c[1].x - c[0].x) < 0;
        for (int i = 0; i < 4; ++i) {
            c[i].u = mirrored ? 1 - c[i].u * 0.5f : c[i].u * 0.5f;
            c[i].x = std::round(c[i].x);
            c[i].y = std::round(c[i].y);
        }
    }
}

}  // namespace

size_t SdlCanvas::fillRects(const SDL_Vertex* v, int count) {
    // Plain coloured quads are nearly always upright rectangles of one colour (colour
    // layers); SDL's software renderer fills those many times faster as rectangles than as
    // triangles. Anything else goes as triangles, one quad at a time.
    size_t calls = 0;
    for (int q = 0; q + 3 < count; q += 4) {
        const SDL_Vertex* c = v + q;
        bool upright = c[0].position.x == c[3].position.x && c[1].position.x == c[2].position.x &&
                       c[0].position.y == c[1].position.y && c[2].position.y == c[3].position.y;
        bool oneColour = true;
        for (int i = 1; i < 4; ++i) {
            oneColour = oneColour && std::memcmp(&c[i].color, &c[0].color, sizeof(SDL_Color)) == 0;
        }
        SDL_Color col = c[0].color;
        SDL_SetRenderDrawBlendMode(
            m_renderer, oneColour && col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (upright && oneColour) {
            float x0 = std::min(c[0].position.x, c[1].position.x);
            float y0 = std::min(c[0].position.y, c[3].position.y);
            SDL_FRect r{x0, y0, std::abs(c[1].position.x - c[0].position.x),
                        std::abs(c[3].position.y - c[0].position.y)};
            SDL_SetRenderDrawColor(m_renderer, col.r, col.g, col.b, col.a);
            SDL_RenderFillRectF(m_renderer, &r);
        } else {
            static constexpr int kQuad[6] = {0, 1, 3, 1, 2, 3};
            SDL_RenderGeometry(m_renderer, nullptr, c, 4, kQuad, 6);
        }
        ++calls;
    }
    return calls;
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer)
    : m_renderer(renderer), m_uploads(std::make_shared<Uploads>()) {
    m_uploads->renderer = renderer;
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlCanvas::~SdlCanvas() {
    // The renderer frees its textures itself; the pictures must not free them again.
    m_uploads->alive = false;
}

SdlCanvas::FrameStats SdlCanvas::drawScene(Node* root, int targetWidth, int targetHeight) {
    m_viewport = Viewport::fit(targetWidth, targetHeight, kDesignSize);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_Rect clip{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
    SDL_RenderSetClipRect(m_renderer, &clip);

    Rect cull(static_cast<float>(m_viewport.x), static_cast<float>(m_viewport.y),
              static_cast<float>(m_viewport.width), static_cast<float>(m_viewport.height));
    SceneRenderer::Stats built =
        m_scene.build(root, m_viewport.designToTarget(kDesignSize), cull, m_list);

    FrameStats stats{built.quads, built.culled, 0};
    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(m_list.vertices().data());
    const int* indices = m_list.indices().data();
    // Consecutive batches rarely share a texture, but the last lookup is kept anyway. Plain
    // coloured triangles blend by the draw blend mode, set per batch.
    const Texture* lastPicture = nullptr;
    SDL_Texture* lastTexture = nullptr;
    bool lastOpaque = false;
    for (const DrawList::Batch& b : m_list.batches()) {
        SDL_Texture* texture = nullptr;
        if (b.texture) {
            if (b.texture == lastPicture) {
                texture = lastTexture;
            } else {
                auto* picture = const_cast<Texture*>(b.texture);
                auto* copies = dynamic_cast<GpuCopies*>(picture->backendData());
                if (!copies) {
                    auto fresh = std::make_unique<GpuCopies>();
                    copies = fresh.get();
                    picture->setBackendData(std::move(fresh));
                }
                lastOpaque = false;
                std::erase_if(copies->copies,
                              [](const GpuCopies::Copy& c) { return c.owner.expired(); });
                for (auto& c : copies->copies) {
                    if (c.owner.lock() == m_uploads) {
                        texture = c.texture;
                        lastOpaque = c.opaque;
                        break;
                    }
                }
                if (!texture) {
                    texture = upload(m_renderer, *picture, m_software);
                    if (texture) {
                        lastOpaque = isOpaque(*picture);
                        copies->copies.push_back({m_uploads, texture, lastOpaque});
                    }
                }
                lastPicture = b.texture;
                lastTexture = texture;
            }
            if (!texture) {
                continue;
            }
            // Smooth scaling looks better, and SDL's software renderer also scales faster
            // that way. An opaque picture drawn unfaded is copied rather than blended.
            SDL_SetTextureScaleMode(texture,
                                    b.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            bool blend = !lastOpaque;
            for (int i = 0; i < b.vertexCount && !blend; ++i) {
                blend = vertices[b.firstVertex + i].color.a != 255;
            }
            SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        } else {
            stats.submissions += fillRects(vertices + b.firstVertex, b.vertexCount);
            continue;
        }
        const SDL_Vertex* batch = vertices + b.firstVertex;
        if (m_software) {
            const Vertex* from = m_list.vertices().data() + b.firstVertex;
            m_scratch.assign(from, from + b.vertexCount);
            prepareForSoftware(m_scratch.data(), indices + b.firstIndex, b.indexCount);
            batch = reinterpret_cast<const SDL_Vertex*>(m_scratch.data());
        }
        SDL_RenderGeometry(m_renderer, texture, batch, b.vertexCount, indices + b.firstIndex,
                           b.indexCount);
        ++stats.submissions;
    }
    return stats;
}

}  // namespace ld
