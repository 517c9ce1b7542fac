#pragma once

#include <string_view>

#include "menu/OwnedListeners.h"
#include "platform/core/Current.h"
#include "platform/event/EventListener.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"

class HighestScorePanel;
class KeyFocus;
class RedBagPanel;
class RolePropertyPanel;
class TiLiPanel;

/// The hub between runs: stamina, red packets, the roles and the best score on top, the
/// campaign, the endless mode, settings, ranking and the daily quest below. Entering it
/// resets the run's side of the profile and opens the login awards when a day is waiting.
///
/// Desktop players also have the keyboard: Tab and the arrows move a focus frame, Enter
/// presses, Escape closes the top window or, with none open, asks before quitting.
class GameMainMenu : public ld::Layer {
public:
    static constexpr int kTagSettings = 2;
    static constexpr int kTagRanking = 3;
    static constexpr int kTagQuest = 4;
    static constexpr int kTagEndless = 5;
    static constexpr int kTagCampaign = 6;
    /// Campaign levels to finish before the endless mode opens.
    static constexpr int kEndlessAfterLevels = 10;
    static constexpr const char* kEndlessLockedText = "无限模式要通过闯关模式第十关才可开启哦";

    /// A scene with the menu, the window layers above it and the key focus on top; the
    /// login-award check has run.
    static ld::RefPtr<ld::Scene> createScene();
    static ld::RefPtr<GameMainMenu> create();
    ~GameMainMenu() override;

    /// The menu on screen, or null.
    [[nodiscard]] static GameMainMenu* current();
    /// The game came back to the front: the stamina earned meanwhile is credited.
    static void enterForeground();

    /// The day's login awards when one is waiting, else the level selection when a run
    /// asked to come back to it.
    void loginAward();
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);
    /// Escape: closes the top window, or asks before quitting. True when the key was used.
    bool onEscape();

    [[nodiscard]] TiLiPanel* getTiLiPanel() const { return m_tiLi; }
    [[nodiscard]] RolePropertyPanel* getRolePanel() const { return m_rolePanel; }
    [[nodiscard]] ld::Node* getQuestBadge() const { return m_questBadge; }
    /// The lock over the endless mode's button, shown until level 10 is finished.
    [[nodiscard]] ld::Node* getEndlessLock() const { return m_endlessLock; }
    /// The menu's own button with that tag (2 to 6), the one that takes the touch.
    [[nodiscard]] ld::Button* getMenuButton(int tag) const;
    [[nodiscard]] KeyFocus* getKeyFocus() const { return m_focus; }

    bool init() override;
    void update(float dt) override;
    void onEnter() override;
    void cleanup() override;

private:
    GameMainMenu();
    bool buildScreen();
    bool buildBoard();
    bool buildBottomRow();
    void refreshQuestBadge();
    void refreshEndlessLock();
    void afterWindowsChanged();

    // A new menu is built while the one it replaces still stands.
    ld::Current<GameMainMenu*, ld::Overlap::NewestWins> m_current;
    TiLiPanel* m_tiLi = nullptr;  // children, or children of the board
    RedBagPanel* m_redBag = nullptr;
    RolePropertyPanel* m_rolePanel = nullptr;
    HighestScorePanel* m_scorePanel = nullptr;
    ld::Node* m_questBadge = nullptr;
    ld::Node* m_endlessLock = nullptr;
    ld::Button* m_buttons[5] = {};  // tags 2 to 6
    KeyFocus* m_focus = nullptr;    // on the scene, above the windows
    size_t m_windowCount = 0;
    ld::RefPtr<ld::EventListenerKeyboard> m_keys;
    OwnedListeners m_listeners;
};
