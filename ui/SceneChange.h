#pragma once

/// Every change between the main menu, a run and the results screen goes through the loading
/// scene, which lives at the top in app/. The screens and windows below reach it through this
/// hook, which app/ sets at start-up; unset (a test without app/), a request is refused and
/// changes nothing.
struct SceneChange {
    SceneChange() = delete;
    /// The screens' codes; the splash is only ever left.
    static constexpr int kSplash = 0;
    static constexpr int kMainMenu = 1;
    static constexpr int kRun = 2;
    static constexpr int kResults = 3;

    using Request = void (*)(int newCode, int oldCode);
    static inline Request replaceScene = nullptr;

    /// Asks for the loading scene towards newCode, leaving oldCode; false when no one listens.
    static bool request(int newCode, int oldCode) {
        if (!replaceScene) {
            return false;
        }
        replaceScene(newCode, oldCode);
        return true;
    }
};
