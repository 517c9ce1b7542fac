#pragma once

#include <cstdint>
#include <memory>

struct StdQuest;

/// Today's quest: progress recomputed from the day's counters, and its state
/// (0 new, 1 in progress, 2 done and claimable, 3 claimed).
class UserQuest {
public:
    explicit UserQuest(int id);

    /// Reads the counter of the quest's kind and recomputes the state.
    void updateUserQuest();
    void changeUserQuestProgress(int value);
    /// Sets and stores the state; the quest window claims with 3.
    void changeUserQuestState(int newState);
    /// Claims the award when the quest is done; false otherwise.
    bool claim();

    [[nodiscard]] const StdQuest* getQuest() const { return quest; }
    [[nodiscard]] int getProgress() const { return progress; }
    [[nodiscard]] int getState() const { return state; }

    const StdQuest* quest = nullptr;
    int32_t progress = 0;
    int8_t state = 0;
};

/// Picks the day's quest at start-up and resets the day's counters on a new day.
class UserQuestMrg {
public:
    static constexpr int kDailyQuestId = 33;

    UserQuestMrg();
    void createTodayQuest();
    void updateToDayQuest();
    [[nodiscard]] UserQuest* getTodayQuest() const { return todayQuest.get(); }

    std::unique_ptr<UserQuest> todayQuest;
};
