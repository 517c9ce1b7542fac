#pragma once

#include "platform/scene/Node.h"

namespace ld {

/// A full-screen container.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;

protected:
    Layer() = default;
};

/// A layer filled with one colour; its alpha is the node's opacity.
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);

protected:
    LayerColor() = default;
};

}  // namespace ld
