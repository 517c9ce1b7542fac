#pragma once

#include <cstdint>
#include <string_view>

#include "platform/event/EventListener.h"
#include "platform/event/Touch.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "ui/CustomButton.h"
#include "ui/PressCounter.h"

class BitmapNumLabel;
class KeyFocus;
struct StdLevel;

/// The results of a run that was not the tutorial: the outcome, the distance and the final
/// score counting up (the role level's score bonus included), the ranking entry, a level's
/// red-packet award, and the ways on: the main menu (with or without the level selection), a
/// retry through the item selection, the paid pass of a missed level and the bundle window.
///
/// Desktop players: a click or Enter finishes the count at once, Escape goes to the main
/// menu (or closes the top window), Tab and the arrows reach the buttons.
class SettleAccountsScene : public ld::Layer {
public:
    /// The buttons, by tag.
    static constexpr int kTagMenu = 1;
    static constexpr int kTagContinue = 2;
    static constexpr int kTagBundle = 3;
    static constexpr int kTagClose = 4;
    static constexpr int kTagRetry = 5;
    /// Red packets that pass a missed level.
    static constexpr int kContinuePrice = 2000;
    static constexpr float kCountInterval = 1.0f / 48;
    static constexpr float kBundleDelay = 1.5f;

    enum class Outcome {
        None,        // neither campaign nor endless: no pictures, the main button idle
        Won,         // campaign, level reached
        MissedOpen,  // campaign, missed, not finished before: pass for red packets or retry
        MissedDone,  // campaign, missed, finished before (or no such level)
        Endless,
    };

    /// A scene with the results, the window layers and the key focus.
    static ld::RefPtr<ld::Scene> createScene();
    static ld::RefPtr<SettleAccountsScene> create();
    ~SettleAccountsScene() override;
    bool init() override;
    void onEnter() override;
    void cleanup() override;

    /// Distance, final score, ranking entry, today's best, and the count started.
    void updateData();
    /// One step of the count (every 1/48 s): the shown score follows the wall clock and stops
    /// on the final score.
    void runScore(float dt);
    /// The count shows the final score at once.
    void finishCount();
    /// Every button's touches: a click each, and on the end of a press its action.
    void touchEvent(ld::Node* button, ld::TouchPhase type);
    /// The assorted bundle (window 21): variant 1 after a won campaign level, else 2.
    void openDiversityGiftBag(float dt);
    void playEffect1();
    void playEffect3(float dt);
    void playEffect2(float dt);
    /// Escape: closes the top window, or with none open goes to the main menu as the close
    /// button does. True when the key was used.
    bool onEscape();

    [[nodiscard]] Outcome getOutcome() const { return m_outcome; }
    [[nodiscard]] int getLevelId() const { return m_levelId; }
    [[nodiscard]] int getFinalScore() const { return m_finalScore; }
    [[nodiscard]] int getShownScore() const { return m_shown; }
    [[nodiscard]] int getCountDuration() const { return m_countDuration; }
    [[nodiscard]] bool isCounting() const { return m_counting; }
    [[nodiscard]] int getAward() const { return m_award; }
    /// A scene change has been asked for: the buttons do nothing more.
    [[nodiscard]] bool isLeaving() const { return m_leaving; }
    [[nodiscard]] BitmapNumLabel* getScoreLabel() const { return m_scoreLabel; }
    [[nodiscard]] BitmapNumLabel* getDistanceLabel() const { return m_distanceLabel; }
    [[nodiscard]] BitmapNumLabel* getAwardLabel() const { return m_awardLabel; }
    /// The button with that tag (the node that takes the touch), or null.
    [[nodiscard]] ld::Button* getButton(int tag) const;
    [[nodiscard]] KeyFocus* getKeyFocus() const { return m_focus; }

    /// What the results of the run just ended show, from the profile and the tables.
    [[nodiscard]] static Outcome outcomeOf(int gameMode, int levelId, bool targetReached,
                                           const StdLevel* level);
    /// score plus the bonus fraction of it, in single precision, truncated.
    [[nodiscard]] static int finalScoreOf(int score, float scoreBonus);

private:
    SettleAccountsScene() = default;
    void buildOutcome();
    ld::RefPtr<Button0> mainButton(int tag, int icon, const char* name, float x);
    ld::Button* pictureButton(const char* file, int tag, const char* name, float x, float y);
    void picture(const char* file, float x, float y, ld::Vec2 anchor = {0.5f, 0.5f});
    BitmapNumLabel* numberLabel(float x, float y);
    void fireworks(const char* name, float x, float y);
    void goToMenu();
    void payToPass();
    void listen();

    const StdLevel* m_level = nullptr;
    int m_levelId = 0;
    int m_gameMode = 0;
    int m_award = 0;
    Outcome m_outcome = Outcome::None;

    BitmapNumLabel* m_scoreLabel = nullptr;  // children
    BitmapNumLabel* m_distanceLabel = nullptr;
    BitmapNumLabel* m_awardLabel = nullptr;
    ld::Button* m_buttons[5] = {};  // tags 1 to 5, children or null
    KeyFocus* m_focus = nullptr;    // on the scene

    int32_t m_finalScore = 0;
    float m_countRate = 0;
    int32_t m_countDuration = 1000;
    int64_t m_countStart = 0;
    int32_t m_shown = 0;
    bool m_counting = false;

    PressCounter m_presses;
    bool m_leaving = false;
    ld::RefPtr<ld::EventListenerCustom> m_levelChosen;
    ld::RefPtr<ld::EventListenerKeyboard> m_keys;
    ld::RefPtr<ld::EventListenerTouchOneByOne> m_touches;
};
