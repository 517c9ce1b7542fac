#pragma once

#include "platform/render/Label.h"
#include "platform/render/Sprite.h"

/// A price: the currency's icon and "x<amount>" beside it.
class MoneyPanel : public ld::Node {
public:
    /// The icon "moneyIcon/moneyIcon_<kind>.png"; the second value is not used.
    static ld::RefPtr<MoneyPanel> create(int currencyKind, int second = 0);

    void setPrice(int amount);

    [[nodiscard]] ld::Label* getPriceLabel() const { return m_price; }

private:
    MoneyPanel() = default;
    bool initPanel(int currencyKind);

    ld::Label* m_price = nullptr;  // a child
};
