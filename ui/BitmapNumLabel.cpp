#include "ui/BitmapNumLabel.h"

ld::RefPtr<BitmapNumLabel> BitmapNumLabel::create() {
    ld::RefPtr<BitmapNumLabel> label(new BitmapNumLabel());
    return label->init() ? label : nullptr;
}

void BitmapNumLabel::setFontName(const std::string& name) {
    m_fontName = name;
    for (int i = 0; i < kMaxChars; ++i) {
        m_chars[i] = ld::Sprite::createWithSpriteFrameName(name + "_0.png");
        if (!m_chars[i]) {
            // A font without its "0" frame still shows the characters it has.
            m_chars[i] = ld::Sprite::create();
        }
        m_chars[i]->setAnchorPoint({0, 0});
        m_chars[i]->setPosition(static_cast<float>(i * m_charWidth), 0);
    }
}

void BitmapNumLabel::setFontSize(int width, int height) {
    m_charWidth = width;
    m_charHeight = height;
}

void BitmapNumLabel::setNumber(const std::string& text) {
    removeAllChildren();
    if (m_fontName.empty() || text.empty() || text.size() > kMaxChars) {
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        ld::Sprite* s = m_chars[i].get();
        (void)s->setSpriteFrame(m_fontName + "_" + text[i] + ".png");
        s->setPosition(static_cast<float>(static_cast<int>(i) * m_charWidth), 0);
        addChild(s);
    }
    setContentSize(ld::Size(static_cast<float>(static_cast<int>(text.size()) * m_charWidth),
                            static_cast<float>(m_charHeight)));
}
