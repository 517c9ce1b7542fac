#pragma once

#include "platform/core/Geometry.h"
#include "platform/render/DrawList.h"

namespace ld {

class Texture;

/// Texture coordinates of a quad's corners: bottom left, bottom right, top right, top left.
struct QuadUV {
    float u[4] = {0, 1, 1, 0};
    float v[4] = {1, 1, 0, 0};

    /// The part `sub` of a picture stored at `frame` in the texture (pixels, origin top left).
    /// `sub` is in the picture's own pixels, origin top left. A rotated picture is stored
    /// turned 90° clockwise, occupying frame.size with width and height swapped.
    [[nodiscard]] static QuadUV forPicture(const Texture& texture, Rect frame, bool rotated,
                                           Rect sub);

    /// Mirrors the picture left to right, top to bottom, or across its top-left to
    /// bottom-right diagonal (Tiled's flip bits).
    void flipX();
    void flipY();
    void flipDiagonal();
};

/// What a node's draw step writes into: the frame's draw list and the part of the target
/// that is on screen, for dropping quads that would not show.
class RenderContext {
public:
    RenderContext(DrawList& list, Rect cull) : m_list(list), m_cull(cull) {}

    /// A textured quad covering `local` in the node's space; `nearest` samples without
    /// smoothing (tiles).
    void quad(const Texture* texture, const AffineTransform& world, Rect local, const QuadUV& uv,
              Color4B color, bool nearest = false);
    /// A plain coloured quad.
    void colorQuad(const AffineTransform& world, Rect local, Color4B color);

    /// The on-screen part of the target, in target pixels.
    [[nodiscard]] Rect cullRect() const { return m_cull; }
    [[nodiscard]] size_t culledQuads() const { return m_culled; }

private:
    DrawList& m_list;
    Rect m_cull;
    size_t m_culled = 0;
};

}  // namespace ld
