#pragma once

#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/render/DrawList.h"

namespace ld {

class Node;
class RenderContext;
class TMXLayer;
class LayerColor;

/// Turns the visible scene graph into a frame's triangles. Children with a negative z-order
/// are drawn before their parent, the others after it; a hidden node hides its subtree.
class SceneRenderer {
public:
    struct Stats {
        size_t quads = 0;
        size_t culled = 0;
    };

    /// Fills `out` (cleared first) with the tree under root. `toTarget` maps design
    /// coordinates to target pixels; `cull` is the target's visible rectangle in pixels.
    Stats build(Node* root, const AffineTransform& toTarget, Rect cull, DrawList& out);

private:
    void visit(RenderContext& ctx, Node* node, const AffineTransform& parent,
               uint8_t parentOpacity);
    static void drawSelf(RenderContext& ctx, Node* node, const AffineTransform& world,
                         uint8_t opacity);
    static void drawTiles(RenderContext& ctx, const TMXLayer& layer, const AffineTransform& world,
                          uint8_t opacity);
};

}  // namespace ld
