#pragma once

#include "platform/scene/Node.h"

namespace ld {

/// The root of what is on screen; its size is the 800 × 480 design area.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace ld
