#pragma once

#include "platform/render/Label.h"
#include "ui/CustomCloseWindow.h"
#include "ui/MoneyPanel.h"

class WindowKeyFocus;

/// The prompt of a chosen level, above the level selection: its number, its description
/// and its red-packet reward. Start closes the selection and asks the main menu for the
/// item selection; close goes back to the map.
class SelectLevelPromptWin : public CloseWindow0 {
public:
    static constexpr int kTagStart = 1;
    static constexpr int kTagClose = 2;

    static ld::RefPtr<SelectLevelPromptWin> create();
    bool init() override;

    void setData(int levelId);
    [[nodiscard]] int getLevelId() const { return m_levelId; }
    /// The start and close buttons; the sender's tag tells them apart.
    void onBtnEventHandler1(ld::Node* sender);

    [[nodiscard]] ld::Label* getTitleLabel() const { return m_titleLab; }
    [[nodiscard]] ld::Label* getDescLabel() const { return m_descLab; }
    [[nodiscard]] MoneyPanel* getMoneyPanel() const { return m_money; }
    [[nodiscard]] WindowKeyFocus* getKeyFocus() const { return m_focus; }

private:
    SelectLevelPromptWin() = default;
    void close();

    int m_levelId = 0;
    bool m_done = false;
    ld::Label* m_titleLab = nullptr;  // children
    ld::Label* m_descLab = nullptr;
    MoneyPanel* m_money = nullptr;
    WindowKeyFocus* m_focus = nullptr;
};
