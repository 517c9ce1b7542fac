#pragma once

#include <string>

#include "platform/render/Label.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"

/// An item cell: a back picture, the item's icon in the middle and a count badge at the
/// bottom right.
class CustomGridCell : public ld::Sprite {
public:
    static ld::RefPtr<CustomGridCell> create();

    /// The icon "item/item_<kind>.png" and the count: kinds 10 and 11 (roles) show "满级"
    /// for -1 and nothing else, kind 1 shows "MAX" for -1, otherwise the number.
    void setData(int itemKind, int count);
    void setCountBackShow(bool show);
    void setCellBackShow(bool show);
    void setCountLabShow(bool show);

    /// The count text for an item kind and count.
    [[nodiscard]] static std::string countText(int itemKind, int count);

    [[nodiscard]] ld::Label* getCountLabel() const { return m_countLab; }
    [[nodiscard]] ld::Scale9Sprite* getCountBack() const { return m_countBack; }
    [[nodiscard]] ld::Sprite* getCellBack() const { return m_cellBack; }
    [[nodiscard]] ld::Sprite* getIcon() const { return m_icon; }

private:
    CustomGridCell() = default;
    bool initCell();

    // Children of the cell, or null when their picture is missing.
    ld::Scale9Sprite* m_countBack = nullptr;
    ld::Sprite* m_cellBack = nullptr;
    ld::Label* m_countLab = nullptr;
    ld::Sprite* m_icon = nullptr;
};
