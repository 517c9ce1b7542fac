#pragma once

#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/scene/Node.h"

namespace ld {

class RenderContext;

/// A node that puts something of its own on screen (sprites, nine-slices, labels). The
/// renderer calls draw once per frame with the node's transform to the target and its
/// displayed opacity; children are drawn by the renderer.
class DrawableNode : public Node {
public:
    virtual void draw(RenderContext& context, const AffineTransform& world,
                      uint8_t displayedOpacity) const = 0;

protected:
    DrawableNode() = default;
};

}  // namespace ld
