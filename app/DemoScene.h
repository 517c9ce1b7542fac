#pragma once

#include "platform/app/Application.h"
#include "platform/scene/Scene.h"

namespace ld {

/// The engine's showcase (`lantern-dash --demo`), for looking at the drawing by eye and for
/// the screenshot tests. Every picture in it is painted in code, so it needs no resources.
///
/// Fixed points the tests look at (design coordinates): the background colour layer at
/// (400, 120); the corner marker sprite's bottom-left corner at (20, 280); the tile layer
/// along the bottom 96 pixels.
class DemoScene {
public:
    static constexpr Color3B kBackground{24, 28, 56};
    static constexpr Color4B kMarker{40, 200, 90, 255};
    static constexpr Vec2 kMarkerCorner{20, 280};

    [[nodiscard]] static RefPtr<Scene> create();
};

/// Runs the demo scene as the application.
class DemoApplication : public Application {
public:
    bool applicationDidFinishLaunching() override;
};

}  // namespace ld
