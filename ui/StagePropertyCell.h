#pragma once

#include <functional>
#include <string>

#include "data/StdRecords.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"
#include "ui/CustomGridCell.h"
#include "ui/PressCounter.h"

/// One item offered before a run: a card showing the item, its name and its price, that
/// buys it when pressed; once bought it stays marked and takes no more presses while its
/// window lives. An item the player already holds for the next run (a one-run purchase made
/// earlier, unlimited bullets) shows as bought and cannot be bought twice.
class StagePropertyCell : public ld::Node {
public:
    static constexpr int kTagBuy = 1;

    static ld::RefPtr<StagePropertyCell> create();
    void setData(const StdProperty* item);
    /// The card's button.
    void touchEvent(ld::Node* sender, ld::TouchPhase phase);
    /// What a press does: buys the item, unless this card has bought it already.
    void buy();
    /// Gives back the price this card took (a bundle has given its item instead); once.
    void refund();

    /// The purchase was refused for too few red packets; the value is how many are missing.
    std::function<void(int missing)> onShort;

    [[nodiscard]] bool isBought() const { return m_bought; }
    [[nodiscard]] bool isOwnedBefore() const { return m_ownedBefore; }
    [[nodiscard]] const StdProperty* getItem() const { return m_item; }
    [[nodiscard]] ld::Button* getButton() const { return m_button; }
    [[nodiscard]] ld::Label* getNameLabel() const { return m_nameLab; }
    [[nodiscard]] ld::Label* getPriceLabel() const { return m_priceLab; }
    [[nodiscard]] ld::Sprite* getBoughtMark() const { return m_mark; }
    [[nodiscard]] CustomGridCell* getGridCell() const { return m_grid; }

    /// The card's touch name by the item it sells ("buy_double", "buy_magnet", ...).
    [[nodiscard]] static std::string buttonName(int itemKind);

private:
    StagePropertyCell() = default;
    bool initCell();
    void showBought(bool bought);

    bool m_bought = false;
    bool m_refunded = false;
    bool m_ownedBefore = false;
    const StdProperty* m_item = nullptr;
    PressCounter m_presses;
    ld::Label* m_nameLab = nullptr;  // children
    ld::Label* m_priceLab = nullptr;
    ld::Sprite* m_mark = nullptr;
    ld::Button* m_button = nullptr;
    CustomGridCell* m_grid = nullptr;
};
