#pragma once

#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "ui/CustomWindow.h"

class AwardCellCell;

/// Window 16, the seven login days in a row, each claimed from its own cell.
class LogInAwardWin : public CustomWindow {
public:
    static constexpr int kWinId = 16;
    static constexpr int kDays = 7;
    static constexpr int kWidth = 740;
    static constexpr int kHeight = 425;

    static ld::RefPtr<LogInAwardWin> create();
    bool init() override;
    /// The base's opening, then setData.
    void onAddedToStage() override;
    void updateTitlePos() override;
    /// Fills the cells from the login award manager's days 1 to 7.
    void setData();
    /// Closes; the main menu then opens the level selection when the results asked for it.
    void closeBtnEvent(ld::Node* sender);

    /// The cell of a day 1 to 7, or null.
    [[nodiscard]] AwardCellCell* getCell(int day) const;

private:
    LogInAwardWin() = default;

    AwardCellCell* m_cells[kDays] = {};  // children
    ld::Scale9Sprite* m_band = nullptr;
    ld::Sprite* m_decor[4] = {};
};
