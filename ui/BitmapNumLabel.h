#pragma once

#include <string>

#include "platform/render/Sprite.h"

/// A short text drawn from per-character sprite frames: font name + "_" + character +
/// ".png" (golden_7.png). At most 8 characters; a longer text shows nothing.
class BitmapNumLabel : public ld::Node {
public:
    static constexpr int kMaxChars = 8;

    static ld::RefPtr<BitmapNumLabel> create();

    /// Makes the 8 character sprites from the font's "0" frame.
    void setFontName(const std::string& name);
    /// Pixels between two characters, and the label's height.
    void setFontSize(int width, int height);
    void setNumber(const std::string& text);

private:
    BitmapNumLabel() = default;

    ld::RefPtr<ld::Sprite> m_chars[kMaxChars];
    std::string m_fontName;
    int m_charWidth = 0;
    int m_charHeight = 0;
};
