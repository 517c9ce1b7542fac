#pragma once

#include "platform/render/Label.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"

#include <string>
#include <vector>

class BitmapNumLabel;
struct StdloginAward;
class CustomGridCell;
class UserLoginAward;

/// One day of the login awards window: the day's number, its first award large and what else
/// it gives small under it, and the look of its state (locked: shaded, a touch tells when it
/// opens; claimable: touchable; claimed: shaded and marked).
class AwardCellCell : public ld::Node {
public:
    static constexpr int kTagButton = 1;
    static constexpr float kWidth = 96;
    static constexpr float kHeight = 176;

    static ld::RefPtr<AwardCellCell> create();
    bool init() override;

    /// Shows the day and its state; null shows a locked cell without a day.
    void setData(UserLoginAward* award);
    /// On the touch's end: an earlier claimable day is pointed out first; a locked day says
    /// when it opens; otherwise a free day is claimed at once and a bundle day opens its gift
    /// window.
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);
    /// Whether an earlier day than day is still claimable; that day's cell shows its reminder.
    bool isGetAward(int day);
    /// Shows "第<day>天的奖励还未领取" over this cell for 1.5 s.
    void playAnim(int day);
    void closeAnim(float dt);

    [[nodiscard]] UserLoginAward* getAward() const { return m_award; }
    [[nodiscard]] ld::Button* getButton() const { return m_button; }
    [[nodiscard]] ld::Node* getShade() const { return m_shade; }
    [[nodiscard]] ld::Node* getClaimedMark() const { return m_claimedMark; }
    [[nodiscard]] BitmapNumLabel* getAmountLabel() const { return m_amount; }
    [[nodiscard]] CustomGridCell* getIconCell() const { return m_icon; }
    /// "×N" of each further award of the day, in order.
    [[nodiscard]] const std::vector<std::string>& getExtraTexts() const { return m_extraTexts; }
    [[nodiscard]] const std::vector<ld::Sprite*>& getExtraIcons() const { return m_extraIcons; }
    /// The reminder, on the cell only while it shows.
    [[nodiscard]] ld::Label* getReminder() const { return m_reminder.get(); }

private:
    AwardCellCell() = default;
    void showState(int progress);
    void showExtras(const StdloginAward* row);
    void showReminder(const std::string& text);

    // Children, or null when their picture is missing; the reminder is kept while off.
    BitmapNumLabel* m_dayNumber = nullptr;
    ld::Sprite* m_dayBefore = nullptr;
    ld::Sprite* m_dayAfter = nullptr;
    BitmapNumLabel* m_amount = nullptr;
    CustomGridCell* m_icon = nullptr;
    ld::Scale9Sprite* m_shade = nullptr;
    ld::Sprite* m_claimedMark = nullptr;
    UserLoginAward* m_award = nullptr;
    ld::Button* m_button = nullptr;
    ld::Node* m_extras = nullptr;
    std::vector<ld::Sprite*> m_extraIcons;
    std::vector<std::string> m_extraTexts;
    ld::RefPtr<ld::Label> m_reminder;
    int m_zBeforeReminder = 0;
};
