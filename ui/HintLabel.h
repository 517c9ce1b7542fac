#pragma once

#include <string>

#include "platform/render/Label.h"
#include "platform/scene/Layer.h"

/// A short line of text on a dark band that a window shows for a moment ("not enough red
/// packets", "finish level 4 first"). Centred on its position; hidden until shown.
class HintLabel : public ld::Node {
public:
    static ld::RefPtr<HintLabel> create();

    /// Shows text for that long, replacing any hint still up.
    void show(const std::string& text, float seconds = 2.0f);
    [[nodiscard]] bool isShowing() const { return isVisible(); }
    [[nodiscard]] const std::string& getText() const;

private:
    HintLabel() = default;
    bool initHint();

    ld::Label* m_label = nullptr;  // children
    ld::LayerColor* m_band = nullptr;
};
