#pragma once

#include <vector>

#include "platform/event/Touch.h"
#include "platform/render/Label.h"
#include "ui/CustomCloseWindow.h"
#include "ui/WindowParts.h"

/// The assorted bundle (window 21). Variant 1 (after a won level) is bundle 7: 10
/// firecrackers and 200 advanced bullets. Any other variant is bundle 8: every role owned
/// at the top level and unlimited advanced bullets, and that is what it shows, also when
/// opened without initData.
class DiversityGiftBagWin : public CloseWindow2 {
public:
    static constexpr int kWinId = 21;
    static constexpr int kTakeTag = WindowParts::kTakeTag;
    static constexpr int kCloseTag = 2;

    static ld::RefPtr<DiversityGiftBagWin> create();
    bool init() override;

    /// Stores the variant and shows its bundle.
    void initData(int variant);
    [[nodiscard]] int getVariant() const { return m_variant; }
    /// The bundle the take button grants: 7 for variant 1, else 8.
    [[nodiscard]] int bundleId() const { return m_variant == 1 ? 7 : 8; }

    /// Take (tag 1): grants, then closes.
    void onBtnEventHandler(ld::Node* sender, ld::TouchPhase phase);
    /// Closes; in variant 2 with the login awards complete, then asks the main menu for the
    /// login awards ("GameEvent_OpenLoginAwardWin").
    void closeBtnEvent1(ld::Node* sender);

    [[nodiscard]] ld::Label* getDest() const { return m_dest; }

private:
    DiversityGiftBagWin() = default;
    void fill();

    int m_variant = 0;
    ld::Label* m_dest = nullptr;
    std::vector<ld::Node*> m_cells;
    WindowParts::Once m_answer;
};
