#include "platform/sdl/SdlCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/sdl/TurnedCopies.h"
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

// One picture uploaded for one canvas.
struct SdlCanvas::Upload {
    std::weak_ptr<SdlCanvas::Uploads> owner;
    SDL_Texture* texture = nullptr;
    // No pixel lets anything through: drawn unfaded it needs no blending.
    bool opaque = false;
    // For SDL's software renderer: the picture's size, the texture's (the picture, its
    // mirror beside it, the strip of turned copies below) and the turned copies.
    int pictureWidth = 0;
    int pictureHeight = 0;
    int width = 0;
    int height = 0;
    TurnedCopies turned;
};

namespace {

// Turned copies of small pictures need more room beside them than the picture gives.
constexpr int kStripMinWidth = 256;
constexpr int kStripFirstHeight = 256;
constexpr int kMaxTextureHeight = 2048;  // a power of two

// SDL's software renderer has fast blits (blending, fading) only between pictures of this
// format, and a window's surface is nearly always in it; GPU renderers take it natively.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

void toTextureFormat(const uint8_t* rgba, uint32_t* out, int count) {
    for (int i = 0; i < count; ++i, rgba += 4) {
        out[i] = static_cast<uint32_t>(rgba[3]) << 24 | static_cast<uint32_t>(rgba[0]) << 16 |
                 static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
    }
}

struct GpuCopies final : Texture::BackendData {
    std::vector<SdlCanvas::Upload> copies;

    ~GpuCopies() override {
        for (SdlCanvas::Upload& c : copies) {
            if (auto owner = c.owner.lock(); owner && owner->alive) {
                SDL_DestroyTexture(c.texture);
            }
        }
    }
};

// With `mirrored` the texture is at least twice as wide: the picture, then the picture
// mirrored left to right, so a mirrored sprite is an upright copy for SDL's software renderer
// (which otherwise mirrors through a slow path of its own). `strip` rows below the picture
// are left for turned copies.
SDL_Texture* upload(SDL_Renderer* renderer, const Texture& picture, bool mirrored, int strip,
                    SdlCanvas::Upload& layout) {
    int w = picture.getPixelsWide();
    int h = picture.getPixelsHigh();
    if (w <= 0 || h <= 0) {
        return nullptr;
    }
    int tw = mirrored ? w * 2 : w;
    if (strip > 0) {
        // Sizes in powers of two keep texel positions exact in texture coordinates: SDL's
        // software renderer scales a copy whose source comes out a hair short.
        tw = std::bit_ceil(static_cast<unsigned>(std::max(tw, kStripMinWidth)));
        strip = static_cast<int>(std::bit_ceil(static_cast<unsigned>(h + strip))) - h;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, tw, h + strip);
    if (!t) {
        Log::error("cannot upload picture " + picture.name() + ": " + SDL_GetError());
        return nullptr;
    }
    const uint8_t* px = picture.pixels().data();
    int rowWidth = mirrored ? w * 2 : w;
    std::vector<uint32_t> words(static_cast<size_t>(rowWidth) * h);
    for (int y = 0; y < h; ++y) {
        uint32_t* out = &words[static_cast<size_t>(y) * rowWidth];
        toTextureFormat(px + static_cast<size_t>(y) * w * 4, out, w);
        if (mirrored) {
            std::reverse_copy(out, out + w, out + w);
        }
    }
    SDL_Rect r{0, 0, rowWidth, h};
    SDL_UpdateTexture(t, &r, words.data(), rowWidth * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    layout.pictureWidth = w;
    layout.pictureHeight = h;
    layout.width = tw;
    layout.height = h + strip;
    layout.turned.reset(strip > 0 ? tw : 0, strip);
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

bool same(float a, float b) {
    return std::abs(a - b) < 0.01f;
}

// A quad neither upright nor turned by a quarter, of one colour: worth a turned copy. The
// copy has its colour and fading in it: SDL's software renderer fades a picture with clear
// parts slowly, texel by texel, but blends one at full opacity fast.
bool wantsTurnedCopy(const Vertex* c) {
    bool upright = (same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) &&
                    same(c[1].x, c[2].x)) ||
                   (same(c[0].x, c[1].x) && same(c[2].x, c[3].x) && same(c[0].y, c[3].y) &&
                    same(c[1].y, c[2].y));
    if (upright) {
        return false;
    }
    for (int i = 1; i < 4; ++i) {
        if (c[i].r != c[0].r || c[i].g != c[0].g || c[i].b != c[0].b || c[i].a != c[0].a) {
            return false;
        }
    }
    return true;
}

// What the batch's turned copies need, in pixels.
struct TurnedNeeds {
    float area = 0;
    float largest = 0;
    int count = 0;
};

TurnedNeeds turnedCopiesNeed(const Vertex* v, const int* indices, int indexCount) {
    TurnedNeeds needs;
    for (int k = 0; k + 5 < indexCount; k += 6) {
        const int* q = indices + k;
        const Vertex* c = v + q[0];
        if (q[1] == q[3] && wantsTurnedCopy(c)) {
            float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
            for (int i = 1; i < 4; ++i) {
                minX = std::min(minX, c[i].x);
                maxX = std::max(maxX, c[i].x);
                minY = std::min(minY, c[i].y);
                maxY = std::max(maxY, c[i].y);
            }
            float area = (maxX - minX + 2) * (maxY - minY + 2);
            needs.area += area;
            needs.largest = std::max(needs.largest, area);
            ++needs.count;
        }
    }
    return needs;
}

// Readies a batch for SDL's software renderer. Texture coordinates move into the picture's
// place in a texture uploaded with its mirror beside it, mirrored upright quads into the
// mirror. Corners of quads go to whole pixels: it copies upright quads as whole-pixel
// rectangles, and rounding each on its own would open one-pixel gaps between neighbours
// (the slices of a zoomed nine-slice, tiles of a map at a fractional scroll). Turned quads
// become upright quads over their turned copy where it can be had; true when one did.
bool prepareForSoftware(SdlCanvas::Upload& gpu, const Texture& picture, Vertex* v,
                        const int* indices, int indexCount, bool nearest, uint32_t frame,
                        std::vector<uint8_t>& pixels) {
    float su = static_cast<float>(gpu.pictureWidth) / static_cast<float>(gpu.width);
    float sv = static_cast<float>(gpu.pictureHeight) / static_cast<float>(gpu.height);
    float mirrorU = 2 * su;
    // In a texture with a strip, corners on whole texels are put back on them exactly.
    bool snap = gpu.turned.height() > 0;
    auto onTexel = [](float texels) {
        float whole = std::round(texels);
        return std::abs(texels - whole) < 1e-3f ? whole : texels;
    };
    float w = static_cast<float>(gpu.pictureWidth), h = static_cast<float>(gpu.pictureHeight);
    float tw = static_cast<float>(gpu.width), th = static_cast<float>(gpu.height);
    bool turned = false;
    for (int k = 0; k + 5 < indexCount; k += 6) {
        const int* q = indices + k;
        if (q[1] != q[3]) {
            // Two separate triangles (a quarter-turned picture).
            for (int i = 0; i < 6; ++i) {
                v[q[i]].u = snap ? onTexel(v[q[i]].u * w) / tw : v[q[i]].u * su;
                v[q[i]].v = snap ? onTexel(v[q[i]].v * h) / th : v[q[i]].v * sv;
            }
            continue;
        }
        Vertex* c = v + q[0];
        if (gpu.turned.height() > 0 && wantsTurnedCopy(c)) {
            const Vertex(&corners)[4] = *reinterpret_cast<const Vertex(*)[4]>(c);
            const TurnedCopies::Copy* copy = gpu.turned.find(corners, nearest, frame);
            if (!copy && gpu.turned.missedTwice(corners, nearest, frame)) {
                copy = gpu.turned.make(picture, corners, nearest, frame, pixels);
                if (copy) {
                    // In place: each pixel's four bytes become one word of the same size.
                    auto* words = reinterpret_cast<uint32_t*>(pixels.data());
                    for (size_t i = 0; i < pixels.size() / 4; ++i) {
                        const uint8_t* p = &pixels[i * 4];
                        uint32_t word = 0;
                        toTextureFormat(p, &word, 1);
                        std::memcpy(words + i, &word, 4);
                    }
                    SDL_Rect r{copy->x, gpu.pictureHeight + copy->y, copy->width, copy->height};
                    SDL_UpdateTexture(gpu.texture, &r, words, copy->width * 4);
                }
            }
            if (copy) {
                int x = 0, y = 0;
                TurnedCopies::place(*copy, c[0], x, y);
                float x0 = static_cast<float>(x), y0 = static_cast<float>(y);
                float x1 = x0 + static_cast<float>(copy->width);
                float y1 = y0 + static_cast<float>(copy->height);
                float u0 = static_cast<float>(copy->x) / static_cast<float>(gpu.width);
                float u1 =
                    static_cast<float>(copy->x + copy->width) / static_cast<float>(gpu.width);
                float v0 = static_cast<float>(gpu.pictureHeight + copy->y) /
                           static_cast<float>(gpu.height);
                float v1 = static_cast<float>(gpu.pictureHeight + copy->y + copy->height) /
                           static_cast<float>(gpu.height);
                // Bottom left, bottom right, top right, top left, as an upright sprite.
                const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y1, y1, y0, y0};
                const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
                for (int i = 0; i < 4; ++i) {
                    c[i].x = xs[i];
                    c[i].y = ys[i];
                    c[i].u = us[i];
                    c[i].v = vs[i];
                    c[i].r = c[i].g = c[i].b = c[i].a = 255;
                }
                turned = true;
                continue;
            }
        }
        bool flatBottom = same(c[0].y, c[1].y) && same(c[2].y, c[3].y);
        bool mirrored = flatBottom && (c[1].u - c[0].u) * (c[1].x - c[0].x) < 0;
        for (int i = 0; i < 4; ++i) {
            if (snap) {
                float x = onTexel(c[i].u * w);
                c[i].u = (mirrored ? 2 * w - x : x) / tw;
                c[i].v = onTexel(c[i].v * h) / th;
            } else {
                c[i].u = mirrored ? mirrorU - c[i].u * su : c[i].u * su;
                c[i].v *= sv;
            }
            c[i].x = std::round(c[i].x);
            c[i].y = std::round(c[i].y);
        }
    }
    return turned;
}

// Lane by lane, x / 255 rounded down, exact for every product of two bytes.
constexpr uint32_t div255Lanes(uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Four pixels at once, a channel in each of sixteen lanes: the same sums as div255Lanes.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words16 = uint16_t __attribute__((vector_size(32)));
using Pixels4 = uint32_t __attribute__((vector_size(16)));

void darkenFour(uint32_t* pixels, uint16_t keep, uint32_t gain, uint32_t alphaMask) {
    Bytes16 bytes;
    std::memcpy(&bytes, pixels, sizeof bytes);
    Words16 x = __builtin_convertvector(bytes, Words16) * keep;
    Words16 shaded = (x + 1 + (x >> 8)) >> 8;
    Pixels4 out;
    Bytes16 packed = __builtin_convertvector(shaded, Bytes16);
    std::memcpy(&out, &packed, sizeof out);
    out = (out & alphaMask) + gain;
    std::memcpy(pixels, &out, sizeof out);
}

// Shades bigger than this are darkened in place; small ones are not worth a flush.
constexpr float kDarkenMinArea = 4096;

}  // namespace

bool SdlCanvas::darken(SDL_Surface* surface, const Rect& rect, const Rect& clip, uint8_t alpha) {
    if (!surface || !surface->format ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         surface->format->format != SDL_PIXELFORMAT_RGB888)) {
        return false;
    }
    bool keepsAlpha = surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    // Whole pixels the way SDL's software renderer takes a filled rectangle: cut toward
    // zero, at least one pixel each way.
    int x0 = static_cast<int>(rect.origin.x);
    int y0 = static_cast<int>(rect.origin.y);
    int x1 = x0 + std::max(static_cast<int>(rect.size.width), 1);
    int y1 = y0 + std::max(static_cast<int>(rect.size.height), 1);
    x0 = std::max({x0, static_cast<int>(clip.minX()), 0});
    y0 = std::max({y0, static_cast<int>(clip.minY()), 0});
    x1 = std::min({x1, static_cast<int>(clip.maxX()), surface->w});
    y1 = std::min({y1, static_cast<int>(clip.maxY()), surface->h});
    if (x0 >= x1 || y0 >= y1) {
        return true;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
        return false;
    }
    // Black at opacity a over a pixel leaves each channel c as (255 - a) * c / 255 rounded
    // down; the alpha channel gains a back, and RGB888 keeps no alpha at all.
    uint32_t keep = 255u - alpha;
    uint32_t gain = keepsAlpha ? static_cast<uint32_t>(alpha) << 24 : 0;
    uint32_t alphaMask = keepsAlpha ? 0xffffffffu : 0x00ffffffu;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<ptrdiff_t>(y) * surface->pitch);
        int x = x0;
        for (; x + 4 <= x1; x += 4) {
            darkenFour(row + x, static_cast<uint16_t>(keep), gain, alphaMask);
        }
        for (; x < x1; ++x) {
            uint32_t p = row[x];
            uint32_t rb = div255Lanes((p & 0x00ff00ffu) * keep);
            uint32_t ag = div255Lanes(((p >> 8) & 0x00ff00ffu) * keep);
            row[x] = ((rb | ag << 8) & alphaMask) + gain;
        }
    }
    if (SDL_MUSTLOCK(surface)) {
        SDL_UnlockSurface(surface);
    }
    return true;
}

bool SdlCanvas::darkenInPlace(const SDL_Vertex* c) {
    // SDL's software renderer blends a translucent fill pixel by pixel, through a general
    // path that costs most of a frame over the whole screen; a black shade is a multiply.
    if (!m_software || c[0].color.r != 0 || c[0].color.g != 0 || c[0].color.b != 0 ||
        c[0].color.a == 0 || c[0].color.a == 255) {
        return false;
    }
    SDL_FRect r{
        std::min(c[0].position.x, c[1].position.x), std::min(c[0].position.y, c[3].position.y),
        std::abs(c[1].position.x - c[0].position.x), std::abs(c[3].position.y - c[0].position.y)};
    if (r.w * r.h < kDarkenMinArea) {
        return false;
    }
    SDL_Surface* surface = m_target;
    if (!surface) {
        SDL_Window* window = SDL_RenderGetWindow(m_renderer);
        surface = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!surface) {
        return false;
    }
    // What is queued must be on the surface before it is darkened.
    if (SDL_RenderFlush(m_renderer) != 0) {
        return false;
    }
    Rect clip(static_cast<float>(m_viewport.x), static_cast<float>(m_viewport.y),
              static_cast<float>(m_viewport.width), static_cast<float>(m_viewport.height));
    return darken(surface, {r.x, r.y, r.w, r.h}, clip, c[0].color.a);
}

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
        if (upright && oneColour && darkenInPlace(c)) {
            ++calls;
            continue;
        }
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

SdlCanvas::Upload* SdlCanvas::uploaded(Texture& picture) {
    auto* copies = dynamic_cast<GpuCopies*>(picture.backendData());
    if (!copies) {
        auto fresh = std::make_unique<GpuCopies>();
        copies = fresh.get();
        picture.setBackendData(std::move(fresh));
    }
    std::erase_if(copies->copies, [](const SdlCanvas::Upload& c) { return c.owner.expired(); });
    for (auto& c : copies->copies) {
        if (c.owner.lock() == m_uploads) {
            return &c;
        }
    }
    SdlCanvas::Upload c;
    c.texture = upload(m_renderer, picture, m_software, 0, c);
    if (!c.texture) {
        return nullptr;
    }
    c.owner = m_uploads;
    c.opaque = isOpaque(picture);
    copies->copies.push_back(std::move(c));
    return &copies->copies.back();
}

void SdlCanvas::makeRoomForTurnedCopies(const Texture& picture, SdlCanvas::Upload& gpu,
                                        float area) {
    int strip = gpu.turned.height();
    if (strip > 0 && !gpu.turned.mostlyInUse(m_frame)) {
        // Filled by copies made for a frame or two (sprites turning, fading): start over.
        gpu.turned.reset(gpu.turned.width(), strip);
        return;
    }
    // Room for what this batch asks, with a half again for what shelf packing wastes,
    // up to a texture of kMaxTextureHeight. When even that is full of copies in use, the
    // quads that find none are drawn as they are.
    int width = std::max(gpu.pictureWidth * 2, kStripMinWidth);
    int wanted = std::max(strip * 2, static_cast<int>(area * 1.5f) / width + kStripFirstHeight);
    int grown = std::min(wanted, kMaxTextureHeight - gpu.pictureHeight);
    if (grown <= strip) {
        return;
    }
    SdlCanvas::Upload bigger;
    SDL_Texture* t = upload(m_renderer, picture, true, grown, bigger);
    if (!t) {
        return;
    }
    SDL_DestroyTexture(gpu.texture);
    gpu.texture = t;
    gpu.pictureWidth = bigger.pictureWidth;
    gpu.pictureHeight = bigger.pictureHeight;
    gpu.width = bigger.width;
    gpu.height = bigger.height;
    gpu.turned.reset(bigger.turned.width(), bigger.turned.height());
}

namespace {

void packBatches(const DrawList& list, std::vector<uint64_t>& out) {
    out.clear();
    for (const DrawList::Batch& b : list.batches()) {
        out.push_back(b.texture ? b.texture->serial() : 0);
        out.push_back(static_cast<uint64_t>(b.firstVertex) << 32 |
                      static_cast<uint32_t>(b.vertexCount));
        out.push_back(static_cast<uint64_t>(b.firstIndex) << 32 |
                      static_cast<uint32_t>(b.indexCount));
        out.push_back(b.nearest);
    }
}

}  // namespace

bool SdlCanvas::sameAsPrevious(int width, int height) const {
    const Previous& p = m_previous;
    static_assert(sizeof(Vertex) == 5 * sizeof(float), "vertices compare bytewise");
    return p.valid && p.width == width && p.height == height && p.batches == m_packed &&
           p.indices == m_list.indices() && p.vertices.size() == m_list.vertices().size() &&
           // An empty frame has no vertex storage to compare, and memcmp must not see null.
           (p.vertices.empty() || std::memcmp(p.vertices.data(), m_list.vertices().data(),
                                              p.vertices.size() * sizeof(Vertex)) == 0);
}

void SdlCanvas::rememberFrame(int width, int height) {
    m_previous.valid = true;
    m_previous.width = width;
    m_previous.height = height;
    m_previous.vertices.assign(m_list.vertices().begin(), m_list.vertices().end());
    m_previous.indices.assign(m_list.indices().begin(), m_list.indices().end());
    m_previous.batches.swap(m_packed);
}

SdlCanvas::FrameStats SdlCanvas::drawScene(Node* root, int targetWidth, int targetHeight) {
    m_viewport = Viewport::fit(targetWidth, targetHeight, kDesignSize);
    Rect cull(static_cast<float>(m_viewport.x), static_cast<float>(m_viewport.y),
              static_cast<float>(m_viewport.width), static_cast<float>(m_viewport.height));
    SceneRenderer::Stats built =
        m_scene.build(root, m_viewport.designToTarget(kDesignSize), cull, m_list);
    FrameStats stats{built.quads, built.culled, 0};
    if (m_skipUnchanged) {
        packBatches(m_list, m_packed);
        // Walking the scene costs little; clearing, drawing and presenting an unchanged
        // frame cost nearly all of an idle one.
        if (sameAsPrevious(targetWidth, targetHeight)) {
            stats.unchanged = true;
            return stats;
        }
        rememberFrame(targetWidth, targetHeight);
    }

    ++m_frame;
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_Rect clip{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
    SDL_RenderSetClipRect(m_renderer, &clip);

    const auto* vertices = reinterpret_cast<const SDL_Vertex*>(m_list.vertices().data());
    const int* indices = m_list.indices().data();
    // Consecutive batches rarely share a texture, but the last lookup is kept anyway. Plain
    // coloured triangles blend by the draw blend mode, set per batch.
    const Texture* lastPicture = nullptr;
    SdlCanvas::Upload* gpu = nullptr;
    for (const DrawList::Batch& b : m_list.batches()) {
        if (!b.texture) {
            stats.submissions += fillRects(vertices + b.firstVertex, b.vertexCount);
            continue;
        }
        auto* picture = const_cast<Texture*>(b.texture);
        if (b.texture != lastPicture) {
            gpu = uploaded(*picture);
            lastPicture = b.texture;
        }
        if (!gpu) {
            continue;
        }
        const SDL_Vertex* batch = vertices + b.firstVertex;
        bool turned = false;
        if (m_software) {
            const Vertex* from = m_list.vertices().data() + b.firstVertex;
            if (gpu->turned.height() == 0 || gpu->turned.full()) {
                TurnedNeeds needs = turnedCopiesNeed(from, indices + b.firstIndex, b.indexCount);
                if (needs.count > 0) {
                    makeRoomForTurnedCopies(*picture, *gpu, needs.area);
                    // Made on the next frame; room for them now keeps that frame from
                    // allocating.
                    gpu->turned.reserve(static_cast<size_t>(needs.count));
                    m_turnPixels.reserve(static_cast<size_t>(needs.largest) * 4);
                }
            }
            m_scratch.assign(from, from + b.vertexCount);
            turned = prepareForSoftware(*gpu, *picture, m_scratch.data(), indices + b.firstIndex,
                                        b.indexCount, b.nearest, m_frame, m_turnPixels);
            batch = reinterpret_cast<const SDL_Vertex*>(m_scratch.data());
        }
        SDL_Texture* texture = gpu->texture;
        // Smooth scaling looks better, and SDL's software renderer also scales faster that
        // way. An opaque picture drawn unfaded is copied rather than blended (but not its
        // turned copies, clear around the picture).
        SDL_SetTextureScaleMode(texture, b.nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        bool blend = !gpu->opaque || turned;
        for (int i = 0; i < b.vertexCount && !blend; ++i) {
            blend = vertices[b.firstVertex + i].color.a != 255;
        }
        SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(m_renderer, texture, batch, b.vertexCount, indices + b.firstIndex,
                           b.indexCount);
        ++stats.submissions;
    }
    return stats;
}

}  // namespace ld
