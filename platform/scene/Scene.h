#pragma once

#include "platform/scene/Node.h"

namespace ld {

/// The root of what is on screen; its size is the 800 × 480 design area.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    /// A screen's scene: a new scene with the layer as its child. Null when there is no layer
    /// (the screen could not be built).
    [[nodiscard]] static RefPtr<Scene> createWith(Node* layer);
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace ld
