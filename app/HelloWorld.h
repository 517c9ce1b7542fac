#pragma once

#include <string>

#include "platform/core/Current.h"
#include "platform/event/EventListener.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

/// The splash: the title picture and a breathing "tap to start". Building it loads the
/// data tables; the first touch leads on through the loading scene, into the tutorial run
/// while the tutorial is still to be played, else to the main menu.
class HelloWorld : public ld::Layer {
public:
    static constexpr const char* kBackground = "ui/back/00001.jpg";
    static constexpr const char* kTapPicture = "other/intoGame.png";
    static constexpr float kPulseInterval = 1.0f / 22;
    static constexpr int kShrinking = 1;
    static constexpr int kGrowing = 2;

    /// The splash's background while a splash exists; null otherwise.
    static inline ld::Sprite* background = nullptr;

    /// A scene with the splash; null when the tables cannot be loaded.
    static ld::RefPtr<ld::Scene> createScene();
    static ld::RefPtr<HelloWorld> create();
    bool init() override;
    void onEnter() override;

    /// Reads the nine tables and makes the per-player managers. A broken or missing table
    /// is named in an "error" message box and nothing stays loaded: false.
    static bool loadTables();
    /// The screen the tap leads to: the run (2) while the tutorial is pending, else the
    /// main menu (1).
    [[nodiscard]] static int nextSceneCode();

    /// One breath of the tap picture: 100 % down to 80 % and back, 2 % a step.
    void pulse(float dt);
    [[nodiscard]] int getPulseDirection() const { return m_direction; }
    [[nodiscard]] int getPulseValue() const { return m_value; }
    [[nodiscard]] ld::Sprite* getTapPicture() const { return m_tap.get(); }

private:
    HelloWorld() = default;
    bool onTouchBegan();

    ld::Current<ld::Sprite*> m_background{background};

    ld::RefPtr<ld::Sprite> m_tap;
    ld::RefPtr<ld::EventListenerTouchOneByOne> m_touches;
    int m_direction = kShrinking;
    int m_value = 100;
    bool m_tapped = false;
};
