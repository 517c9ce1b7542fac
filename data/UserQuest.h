#pragma once

#include <cstdint>
#include <memory>

struct StdQuest;

/// Today's quest: progress recomputed from the day's counters, and its state
/// (0 new, 1 in progress, 2 done and claimable, 3 claimed).
class UserQuest {
public:
    /// The quest row of that id; none for an id below 1 or one the table lacks.
    explicit UserQuest(int id);

    /// Reads the counter of the quest's kind and recomputes the state.
    void updateUserQuest();
    void changeUserQuestProgress(int value);
    /// Sets and stores the state; the quest window claims with 3.
    void changeUserQuestState(int newState);
    /// Claims the award when the quest is done: the claim and the award in one commit. False
    /// otherwise, or when the store could not keep them.
    bool claim();

    [[nodiscard]] const StdQuest* getQuest() const { return quest; }
    [[nodiscard]] int getProgress() const { return progress; }
    [[nodiscard]] int getState() const { return state; }

    const StdQuest* quest = nullptr;
    int32_t progress = 0;
    int8_t state = 0;
};

/// Picks the day's quest and resets the day's counters when a new day begins: at start-up,
/// and again at the next update when the game stayed open past midnight.
class UserQuestMrg {
public:
    static constexpr int kDailyQuestId = 33;

    UserQuestMrg();
    /// The day check. A stored quest id the table has no row for falls back to the day's
    /// quest. Without a row for that either, today's quest has no record.
    void createTodayQuest();
    /// Recomputes today's quest; on a new date it runs the day check instead.
    void updateToDayQuest();
    /// Replaced by the day check: ask again rather than keep the pointer.
    [[nodiscard]] UserQuest* getTodayQuest() const { return todayQuest.get(); }

    std::unique_ptr<UserQuest> todayQuest;
};
