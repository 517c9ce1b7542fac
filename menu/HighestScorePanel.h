#pragma once

#include "platform/widgets/Button.h"
#include "ui/BitmapNumLabel.h"
#include "ui/CustomPanel.h"

/// The best score on the menu's board, with the value-bundle and login-award buttons.
class HighestScorePanel : public ld::Node {
public:
    static constexpr int kWidth = 175;
    static constexpr int kHeight = 240;
    static constexpr int kTagValueBundle = 1;
    static constexpr int kTagLoginAward = 2;

    static ld::RefPtr<HighestScorePanel> create();

    [[nodiscard]] BitmapNumLabel* getScoreLabel() const { return m_score; }

private:
    HighestScorePanel() = default;
    bool initPanel();
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);

    BitmapNumLabel* m_score = nullptr;  // a child
};
