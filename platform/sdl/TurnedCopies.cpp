#include "platform/sdl/TurnedCopies.h"

#include <algorithm>
#include <cmath>

#include "platform/sprite/Texture.h"

namespace ld {

void TurnedCopies::reset(int width, int height) {
    m_entries.clear();
    m_width = width;
    m_height = height;
    m_shelfX = m_shelfY = m_shelfHeight = 0;
    m_full = false;
}

void TurnedCopies::reserve(size_t count) {
    m_entries.reserve(count);
    m_missedBefore.reserve(count);
    m_missedNow.reserve(count);
}

TurnedCopies::Key TurnedCopies::keyFor(const Vertex (&c)[4], bool nearest) {
    // The same turn and scale at another place gives edges that differ in the last bits;
    // a 64th of a pixel is far below what shows.
    Key k;
    k.edges[0] = static_cast<int32_t>(std::lround((c[1].x - c[0].x) * 64));
    k.edges[1] = static_cast<int32_t>(std::lround((c[1].y - c[0].y) * 64));
    k.edges[2] = static_cast<int32_t>(std::lround((c[3].x - c[0].x) * 64));
    k.edges[3] = static_cast<int32_t>(std::lround((c[3].y - c[0].y) * 64));
    for (int i = 0; i < 4; ++i) {
        k.u[i] = c[i].u;
        k.v[i] = c[i].v;
    }
    k.color[0] = c[0].r;
    k.color[1] = c[0].g;
    k.color[2] = c[0].b;
    k.color[3] = c[0].a;
    k.nearest = nearest;
    return k;
}

const TurnedCopies::Copy* TurnedCopies::find(const Vertex (&corners)[4], bool nearest,
                                             uint32_t frame) {
    Key k = keyFor(corners, nearest);
    for (Entry& e : m_entries) {
        if (e.key == k) {
            e.lastUsed = frame;
            return &e.copy;
        }
    }
    return nullptr;
}

bool TurnedCopies::missedTwice(const Vertex (&corners)[4], bool nearest, uint32_t frame) {
    if (frame != m_missFrame) {
        if (frame == m_missFrame + 1) {
            std::swap(m_missedBefore, m_missedNow);
        } else {
            m_missedBefore.clear();
        }
        m_missedNow.clear();
        m_missFrame = frame;
    }
    Key k = keyFor(corners, nearest);
    m_missedNow.push_back(k);
    return std::find(m_missedBefore.begin(), m_missedBefore.end(), k) != m_missedBefore.end();
}

bool TurnedCopies::mostlyInUse(uint32_t frame) const {
    size_t used = 0;
    for (const Entry& e : m_entries) {
        used += frame - e.lastUsed <= 1;
    }
    return used * 2 >= m_entries.size();
}

bool TurnedCopies::allocate(int w, int h, int& x, int& y) {
    if (w > m_width) {
        return false;
    }
    if (m_shelfX + w > m_width) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    if (m_shelfY + h > m_height) {
        return false;
    }
    x = m_shelfX;
    y = m_shelfY;
    m_shelfX += w;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

void TurnedCopies::place(const Copy& copy, const Vertex& first, int& x, int& y) {
    x = static_cast<int>(std::lround(first.x - copy.fractionX)) + copy.left;
    y = static_cast<int>(std::lround(first.y - copy.fractionY)) + copy.top;
}

const TurnedCopies::Copy* TurnedCopies::make(const Texture& picture, const Vertex (&c)[4],
                                             bool nearest, uint32_t frame,
                                             std::vector<uint8_t>& pixels) {
    float e1x = c[1].x - c[0].x, e1y = c[1].y - c[0].y;
    float e2x = c[3].x - c[0].x, e2y = c[3].y - c[0].y;
    float det = e1x * e2y - e1y * e2x;
    int tw = picture.getPixelsWide();
    int th = picture.getPixelsHigh();
    if (std::abs(det) < 1e-3f || tw <= 0 || th <= 0) {
        return nullptr;
    }
    float ox = std::floor(c[0].x);
    float oy = std::floor(c[0].y);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    float minU = c[0].u, maxU = c[0].u, minV = c[0].v, maxV = c[0].v;
    for (const Vertex& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minU = std::min(minU, p.u);
        maxU = std::max(maxU, p.u);
        minV = std::min(minV, p.v);
        maxV = std::max(maxV, p.v);
    }
    Copy copy;
    copy.left = static_cast<int>(std::floor(minX) - ox);
    copy.top = static_cast<int>(std::floor(minY) - oy);
    copy.width = static_cast<int>(std::ceil(maxX) - ox) - copy.left;
    copy.height = static_cast<int>(std::ceil(maxY) - oy) - copy.top;
    copy.fractionX = c[0].x - ox;
    copy.fractionY = c[0].y - oy;
    if (copy.width <= 0 || copy.height <= 0 || !allocate(copy.width, copy.height, copy.x, copy.y)) {
        // Too wide for the strip is no reason to grow it.
        m_full = m_full || (copy.width > 0 && copy.width <= m_width);
        return nullptr;
    }

    // Samples stay inside the quad's part of the picture, so that an atlas neighbour
    // never bleeds in at the edges.
    int sx0 = std::clamp(static_cast<int>(std::lround(minU * static_cast<float>(tw))), 0, tw - 1);
    int sx1 =
        std::clamp(static_cast<int>(std::lround(maxU * static_cast<float>(tw))) - 1, sx0, tw - 1);
    int sy0 = std::clamp(static_cast<int>(std::lround(minV * static_cast<float>(th))), 0, th - 1);
    int sy1 =
        std::clamp(static_cast<int>(std::lround(maxV * static_cast<float>(th))) - 1, sy0, th - 1);
    const uint8_t* src = picture.pixels().data();
    auto texel = [&](int x, int y) {
        return src + (static_cast<size_t>(std::clamp(y, sy0, sy1)) * static_cast<size_t>(tw) +
                      static_cast<size_t>(std::clamp(x, sx0, sx1))) *
                         4;
    };

    const int tint[4] = {c[0].r, c[0].g, c[0].b, c[0].a};
    pixels.assign(static_cast<size_t>(copy.width) * static_cast<size_t>(copy.height) * 4, 0);
    float du1 = c[1].u - c[0].u, dv1 = c[1].v - c[0].v;
    float du2 = c[3].u - c[0].u, dv2 = c[3].v - c[0].v;
    for (int j = 0; j < copy.height; ++j) {
        float dy = oy + static_cast<float>(copy.top + j) + 0.5f - c[0].y;
        uint8_t* out = &pixels[static_cast<size_t>(j) * static_cast<size_t>(copy.width) * 4];
        for (int i = 0; i < copy.width; ++i, out += 4) {
            // Where the pixel's centre falls along the quad's two edges, 0..1 inside it.
            float dx = ox + static_cast<float>(copy.left + i) + 0.5f - c[0].x;
            float s = (dx * e2y - dy * e2x) / det;
            float t = (e1x * dy - e1y * dx) / det;
            if (s < 0 || s >= 1 || t < 0 || t >= 1) {
                continue;
            }
            float fx = (c[0].u + s * du1 + t * du2) * static_cast<float>(tw);
            float fy = (c[0].v + s * dv1 + t * dv2) * static_cast<float>(th);
            if (nearest) {
                const uint8_t* p =
                    texel(static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy)));
                for (int k = 0; k < 4; ++k) {
                    out[k] = static_cast<uint8_t>((p[k] * tint[k] + 127) / 255);
                }
                continue;
            }
            // Bilinear, weighting colours by their alpha so that clear texels add no colour.
            fx -= 0.5f;
            fy -= 0.5f;
            int x0 = static_cast<int>(std::floor(fx));
            int y0 = static_cast<int>(std::floor(fy));
            float ax = fx - static_cast<float>(x0);
            float ay = fy - static_cast<float>(y0);
            const uint8_t* q[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                   texel(x0 + 1, y0 + 1)};
            const float w[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < 4; ++k) {
                float wa = w[k] * q[k][3];
                r += wa * q[k][0];
                g += wa * q[k][1];
                b += wa * q[k][2];
                a += wa;
            }
            if (a <= 0) {
                continue;
            }
            const float rgba[4] = {r / a, g / a, b / a, a};
            for (int k = 0; k < 4; ++k) {
                out[k] = static_cast<uint8_t>(
                    std::lround(std::min(255.0f, rgba[k] * static_cast<float>(tint[k]) / 255)));
            }
        }
    }
    m_entries.push_back({keyFor(c, nearest), copy, frame});
    return &m_entries.back().copy;
}

}  // namespace ld
