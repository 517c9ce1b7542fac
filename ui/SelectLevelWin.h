#pragma once

#include "platform/event/EventListener.h"
#include "platform/render/Sprite.h"
#include "ui/CustomWindow.h"
#include "ui/PressCounter.h"

class HintLabel;
class WindowKeyFocus;

/// The campaign's level selection (window 22): one of the two route maps at a time, a
/// button per level, the finished ones and the next one open, the others locked. Choosing
/// a level stores it in the profile and opens its prompt above.
class SelectLevelWin : public CustomWindow {
public:
    static constexpr int kWinId = 22;
    static constexpr int kLevelCount = 20;
    static constexpr int kLevelsPerRoute = 10;
    static constexpr int kTagClose = 1;
    static constexpr int kTagPrevious = 2;
    static constexpr int kTagNext = 3;

    static ld::RefPtr<SelectLevelWin> create();
    bool init() override;

    /// Rebuilds a route map's level buttons from the stored progress.
    void initRoute1();
    void initRoute2();
    /// Shows that route's map (clamped into 1..2); the other keeps its buttons.
    void selectRoute(int route);
    [[nodiscard]] int getRoute() const { return m_route; }

    /// Close, previous and next route.
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);
    /// The level buttons; the sender's tag is the level id.
    void levelBtnTouchEvent(ld::Node* sender, ld::TouchPhase phase);

    /// Stores the level as the next run's campaign level and opens its prompt, unless one is
    /// open already.
    void chooseLevel(int levelId);

    /// The stored count of finished levels, kept within 0..20 (a damaged save).
    [[nodiscard]] static int finishedLevels();
    /// The route that holds the level after the finished ones.
    [[nodiscard]] static int initialRoute(int finished);
    /// Finished levels and the next one are open.
    [[nodiscard]] static bool isOpen(int levelId, int finished) { return levelId <= finished + 1; }
    [[nodiscard]] static int routeOf(int levelId) { return (levelId - 1) / kLevelsPerRoute + 1; }

    [[nodiscard]] ld::Sprite* getRouteMap(int route) const;
    /// The level's button (open) or picture (locked) on its route map; null without a row.
    [[nodiscard]] ld::Node* getLevelNode(int levelId) const;
    [[nodiscard]] WindowKeyFocus* getKeyFocus() const { return m_focus; }
    [[nodiscard]] HintLabel* getHint() const { return m_hint; }

private:
    SelectLevelWin() = default;

    void fillRoute(int route);
    ld::RefPtr<ld::Node> createLevelBtn(int levelId);
    [[nodiscard]] int lockedLevelAt(ld::Vec2 worldPoint) const;
    void lockedTapped(int levelId);
    void switchRoute(int route, int enterFromSide);
    void refocus(int enterFromSide);

    ld::RefPtr<ld::Sprite> m_routeMap[2];
    int m_route = 1;
    int m_finished = 0;
    PressCounter m_presses;
    WindowKeyFocus* m_focus = nullptr;  // children
    HintLabel* m_hint = nullptr;
    ld::RefPtr<ld::EventListenerTouchOneByOne> m_lockedTouches;
    ld::RefPtr<CustomWindow> m_prompt;
};
