#pragma once

#include "platform/render/Label.h"
#include "platform/render/Scale9Sprite.h"

/// An item's icon with a count tag ("x5", "MAX" for -1) under its right side, as bundle
/// offers show their contents.
class GuideItemPanel : public ld::Node {
public:
    static ld::RefPtr<GuideItemPanel> create(int itemKind, int count);

    [[nodiscard]] ld::Label* getCountLabel() const { return m_countLab; }
    [[nodiscard]] ld::Scale9Sprite* getCountTag() const { return m_tag; }

private:
    GuideItemPanel() = default;
    bool initPanel(int itemKind, int count);

    ld::Scale9Sprite* m_tag = nullptr;  // children, or null when the picture is missing
    ld::Label* m_countLab = nullptr;
};
