#include "platform/render/RenderContext.h"

#include <algorithm>
#include <utility>

#include "platform/sprite/Texture.h"

namespace ld {

QuadUV QuadUV::forPicture(const Texture& texture, Rect frame, bool rotated, Rect sub) {
    float tw = static_cast<float>(texture.getPixelsWide());
    float th = static_cast<float>(texture.getPixelsHigh());
    if (tw <= 0 || th <= 0) {
        return {};
    }
    // Picture corners (from the left, from the top) in the order bl, br, tr, tl.
    const float ix[4] = {sub.minX(), sub.maxX(), sub.maxX(), sub.minX()};
    const float iy[4] = {sub.maxY(), sub.maxY(), sub.minY(), sub.minY()};
    QuadUV uv;
    for (int i = 0; i < 4; ++i) {
        float px, py;
        if (rotated) {
            // Turned clockwise: the picture's left edge is the stored region's top edge.
            px = frame.origin.x + frame.size.height - iy[i];
            py = frame.origin.y + ix[i];
        } else {
            px = frame.origin.x + ix[i];
            py = frame.origin.y + iy[i];
        }
        uv.u[i] = px / tw;
        uv.v[i] = py / th;
    }
    return uv;
}

void QuadUV::flipX() {
    std::swap(u[0], u[1]);
    std::swap(v[0], v[1]);
    std::swap(u[2], u[3]);
    std::swap(v[2], v[3]);
}

void QuadUV::flipY() {
    std::swap(u[0], u[3]);
    std::swap(v[0], v[3]);
    std::swap(u[1], u[2]);
    std::swap(v[1], v[2]);
}

void QuadUV::flipDiagonal() {
    // Top left and bottom right stay; the other two trade places.
    std::swap(u[0], u[2]);
    std::swap(v[0], v[2]);
}

namespace {

bool fillCorners(const AffineTransform& world, Rect local, Color4B color, Rect cull,
                 Vertex (&out)[4]) {
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.maxX(), local.maxY()},
                             {local.minX(), local.maxY()}};
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(corners[i]);
        out[i].x = p.x;
        out[i].y = p.y;
        out[i].r = color.r;
        out[i].g = color.g;
        out[i].b = color.b;
        out[i].a = color.a;
        if (i == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        } else {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    return maxX > cull.minX() && minX < cull.maxX() && maxY > cull.minY() && minY < cull.maxY();
}

}  // namespace

void RenderContext::quad(const Texture* texture, const AffineTransform& world, Rect local,
                         const QuadUV& uv, Color4B color, bool nearest) {
    if (color.a == 0 || local.size.width == 0 || local.size.height == 0) {
        return;
    }
    Vertex v[4];
    if (!fillCorners(world, local, color, m_cull, v)) {
        ++m_culled;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        v[i].u = uv.u[i];
        v[i].v = uv.v[i];
    }
    m_list.addQuad(texture, v, nearest);
}

void RenderContext::colorQuad(const AffineTransform& world, Rect local, Color4B color) {
    if (color.a == 0 || local.size.width == 0 || local.size.height == 0) {
        return;
    }
    Vertex v[4];
    if (!fillCorners(world, local, color, m_cull, v)) {
        ++m_culled;
        return;
    }
    m_list.addQuad(nullptr, v);
}

}  // namespace ld
