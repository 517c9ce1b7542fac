#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Current.h"
#include "world/RunHooks.h"

struct RunEvent;
struct StdLevel;
class LogicManager;
class Role;

/// The run driver: once a frame it moves the game clock in whole 32 ms quanta, shakes the
/// map, turns held keys into the runner's actions, steps the world, checks the level's targets
/// and handles the end of a map. It also applies pick-ups and the bundles granted in a run.
/// The world calls nothing of it: after the world step the driver takes what happened there
/// (the registry's events) and acts on it in order, then the scene's missile warning.
/// The run scene owns one; it is published in defineGameLogic while it lives.
class GameLogic {
public:
    static constexpr int kQuantum = 32;
    static constexpr int kDaoDanCoolDown = 500;
    /// The level record an endless run plays on (its award on the results screen), whatever
    /// level the selection showed last.
    static constexpr int kEndlessLevelId = 1;

    /// Valid only while a run exists; null otherwise.
    static inline GameLogic* defineGameLogic = nullptr;

    /// The tutorial run: campaign mode while the first game is pending.
    [[nodiscard]] static bool isTutorialRun();
    /// The run's counter a level target of `type` is measured by; -1 for no target.
    [[nodiscard]] static int targetProgress(int type, const Role& role);
    /// The run's ammunition, stored at once; in the tutorial only in memory, stored when it
    /// is completed: a tutorial left half-way is played again and would give it twice.
    static void setRunBullet(int n);
    static void setRunDaoDan(int n);

    /// Starts the clock and the world and shows the first map.
    GameLogic();
    ~GameLogic();
    GameLogic(const GameLogic&) = delete;
    GameLogic& operator=(const GameLogic&) = delete;

    void init();
    void changeLevel(int levelId);
    void update(float dt);
    /// Acts on what the world has posted, oldest first; update does it after the world step.
    void actOnWorldEvents();
    void setMapShake(bool on, int kind, int amplitude, int durationMs);
    void setGamePause(bool on);
    void getItem(int kind);
    void addNewGiftBag();
    void addGiftBag2();
    void addPauseGiftBag();
    void addResurgenceGiftBag();

    void keyEventHandle();
    void updateMapShake();
    void targetConclude();
    void useBuyItme();

    [[nodiscard]] bool isPaused() const { return m_paused; }
    [[nodiscard]] int getPauseStart() const { return m_pauseStart; }
    [[nodiscard]] int getNextStepTime() const { return m_nextStepTime; }
    [[nodiscard]] int getLastDaoDanTime() const { return m_lastDaoDanTime; }
    [[nodiscard]] bool isShaking() const { return m_shakeOn; }
    [[nodiscard]] int getShakeKind() const { return m_shakeKind; }
    [[nodiscard]] int getShakeAmplitude() const { return m_shakeAmplitude; }
    [[nodiscard]] int getShakeEnd() const { return m_shakeEnd; }
    [[nodiscard]] bool getBoughtItemsApplied() const { return m_boughtApplied; }
    [[nodiscard]] const StdLevel* getCurrentLevel() const { return m_level; }
    /// The run has ended at the end of its map; the driver asks for the next scene once.
    [[nodiscard]] bool isRunOver() const { return m_runOver; }
    [[nodiscard]] LogicManager* getLogicManager() const { return m_logic.get(); }

private:
    void worldEvent(const RunEvent& event);
    /// The scene's and the HUD's side of a pick-up; the registry has done the world's.
    void itemTaken(int kind);
    void endOfMap();
    void addBullets(int n);
    void addDaoDan(int n);

    int32_t m_nextStepTime = kQuantum;
    int32_t m_pauseStart = 0;
    bool m_paused = false;
    // The quanta the wall clock has passed, paused or not; the game clock is this less the
    // time spent paused.
    int32_t m_frameClock = 0;
    int32_t m_pauseFrame = 0;
    int32_t m_pausedFor = 0;
    int32_t m_lastDaoDanTime = 0;
    bool m_shakeOn = false;
    int32_t m_shakeKind = 0;
    int32_t m_shakeAmplitude = 0;
    int32_t m_shakeEnd = 0;
    bool m_boughtApplied = false;
    const StdLevel* m_level = nullptr;
    bool m_runOver = false;
    std::unique_ptr<LogicManager> m_logic;
    // Last, so that they are withdrawn before the other members go.
    ld::Current<GameLogic*> m_published{defineGameLogic};
    ld::Current<RunHooks::GameClock> m_clockPublished{RunHooks::gameClock};
};
