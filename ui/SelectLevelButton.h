#pragma once

#include <string>

#include "platform/render/Label.h"
#include "ui/BitmapNumLabel.h"
#include "ui/CustomButton.h"

/// One open level on a route map: its picture, its number and, on the next level to play,
/// a little flag.
class SelectLevelButton : public CustomButton {
public:
    /// Button styles: open, locked, open 10th level, locked 10th level.
    static constexpr int kOpen = 1;
    static constexpr int kLocked = 2;
    static constexpr int kOpenHome = 3;
    static constexpr int kLockedHome = 4;

    static ld::RefPtr<SelectLevelButton> create(int style, int levelId);
    /// "ui/selectLevel/selectLevelBtn_<style>.png".
    [[nodiscard]] static std::string imagePath(int style);

    using CustomButton::init;
    /// The style's picture; the flag when levelId is the next level to play.
    virtual bool init(int style, int levelId);
    /// Prints number (when 0 or more) on the button in the golden digits, below the flag;
    /// the second value is not used.
    virtual void setTitleIcon(int number, int second);

    /// A passed level shows its grade (1 to 3) as stars under the button; 0 shows none.
    void setStars(int grade);

    [[nodiscard]] BitmapNumLabel* getNumberLabel() const { return m_number; }
    [[nodiscard]] ld::Label* getStars() const { return m_stars; }
    [[nodiscard]] ld::Sprite* getMarker() const { return m_marker; }

private:
    SelectLevelButton() = default;

    BitmapNumLabel* m_number = nullptr;  // children, or null
    ld::Sprite* m_marker = nullptr;
    ld::Label* m_stars = nullptr;
};
