#pragma once

#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"

/// The loading scene every change of screen goes through: it shows a line of text for a
/// second, then drops what the screen left behind used, loads what the next one needs and
/// builds it. The screens are named by SceneChange's codes.
class LoadScene : public ld::Layer {
public:
    static constexpr float kDelay = 1.0f;
    static constexpr const char* kText = "拼命加载中...";

    /// The change being made: the screen to come and the one left.
    static inline int NewSceneID = 0;
    static inline int OldSceneID = 0;

    /// Keeps the codes and returns a scene holding a new loading layer, for the caller to
    /// make the running one.
    static ld::RefPtr<ld::Scene> createScene(int newCode, int oldCode);
    static ld::RefPtr<LoadScene> create();
    bool init() override;

    /// The one-shot timer's end: the old screen's resources go, the new screen comes.
    void startLoadScene(float dt);
    /// Releases what the screen of code used, then every event listener, named and touch.
    static void deleteOldScene(int code);
    /// Loads what the screen of code needs and makes it the running scene; false, leaving
    /// the loading screen up, when the load or the build fails or the code is unknown.
    static bool createNewScene(int code);
    /// Both steps at once, without the loading screen (the game's first screen).
    static bool changeGameScene(int newCode, int oldCode);

    /// How the screens ask for a change (SceneChange's hook): the loading scene towards
    /// newCode. A request while another change is under way is ignored, so two touches
    /// ending together start one change.
    static void requestChange(int newCode, int oldCode);
    /// A change has been asked for and its new screen is not running yet.
    [[nodiscard]] static bool isChanging();

private:
    LoadScene() = default;
};
