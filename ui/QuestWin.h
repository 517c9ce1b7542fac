#pragma once

#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"
#include "ui/CustomCloseWindow.h"

class MoneyPanel;
class ProgressBar0;
class UserQuest;

/// Window 18, the daily quest: what to do, how far the player is, the reward, and one of
/// three marks for the state (not done, claim, claimed).
class QuestWin : public CloseWindow0 {
public:
    static constexpr int kWinId = 18;
    static constexpr int kTagClaim = 1;
    static constexpr int kTagClose = 2;

    static ld::RefPtr<QuestWin> create();
    bool init() override;
    /// The base's opening, then initData.
    void onAddedToStage() override;
    /// Shows today's quest as the quest manager has it now (a new day starts there).
    void initData();
    void onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase);

    [[nodiscard]] ld::Label* getDescLabel() const { return m_desc; }
    [[nodiscard]] ProgressBar0* getProgressBar() const { return m_bar; }
    [[nodiscard]] MoneyPanel* getReward() const { return m_reward; }
    /// The mark of the current state: the not-done picture, the claim button or the claimed
    /// picture; null before initData.
    [[nodiscard]] ld::Node* getStateWidget() const { return m_shown; }
    /// The claim button while one was ever shown (hidden when the state is another).
    [[nodiscard]] ld::Button* getClaimButton() const;

private:
    QuestWin() = default;
    /// Today's quest, asked of the manager each time: its day check replaces it.
    [[nodiscard]] static UserQuest* quest();
    void showStateWidget(int state);
    void claim();

    ld::Label* m_desc = nullptr;  // children, or null when their pictures are missing
    ProgressBar0* m_bar = nullptr;
    MoneyPanel* m_reward = nullptr;
    // One mark per kind: not done, the claim button, claimed.
    ld::Node* m_marks[3] = {};
    ld::Node* m_shown = nullptr;
};
