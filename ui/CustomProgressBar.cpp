#include "ui/CustomProgressBar.h"

#include <algorithm>

ld::RefPtr<CustomProgressBar> CustomProgressBar::create(const std::string& backFile,
                                                        ld::Rect backRect, ld::Rect backInsets,
                                                        const std::string& fillFile) {
    ld::RefPtr<CustomProgressBar> bar(new CustomProgressBar());
    return bar->init() && bar->initWithFile(backFile, backRect, backInsets, fillFile) ? bar
                                                                                      : nullptr;
}

bool CustomProgressBar::initWithFile(const std::string& backFile, ld::Rect backRect,
                                     ld::Rect backInsets, const std::string& fillFile) {
    if (!Scale9Sprite::initWithFile(backFile, backRect, backInsets)) {
        return false;
    }
    ld::RefPtr<ld::Sprite> fill = ld::Sprite::create(fillFile);
    if (!fill) {
        return false;
    }
    m_fillWidth = fill->getContentSize().width;
    // Without a rectangle the back is the whole picture, and so is its height.
    float backBottom = backRect == ld::Rect{} ? getOriginalSize().height : backRect.maxY();
    setContentSize(ld::Size(m_fillWidth + 6, backBottom));
    fill->setAnchorPoint({0, 0.5f});
    fill->setPosition(3, getContentSize().height / 2);
    // First child, so everything added later lies above it.
    addChild(fill.get());
    m_fill = fill.get();
    return true;
}

void CustomProgressBar::setProgress(int value, int max) {
    if (!m_fill) {
        return;
    }
    float shown = max > 0 ? static_cast<float>(value) / static_cast<float>(max) * m_fillWidth : 0;
    shown = std::clamp(shown, 0.0f, m_fillWidth);
    float fillHeight = m_fill->getTexture() ? m_fill->getTexture()->getContentSize().height : 0;
    m_fill->setTextureRect({0, 0, shown, fillHeight});
}

ld::RefPtr<ProgressBar0> ProgressBar0::create(const std::string& backFile, ld::Rect backRect,
                                              ld::Rect backInsets, const std::string& fillFile) {
    ld::RefPtr<ProgressBar0> bar(new ProgressBar0());
    return bar->init() && bar->initWithFile(backFile, backRect, backInsets, fillFile) ? bar
                                                                                      : nullptr;
}

bool ProgressBar0::initWithFile(const std::string& backFile, ld::Rect backRect, ld::Rect backInsets,
                                const std::string& fillFile) {
    if (!CustomProgressBar::initWithFile(backFile, backRect, backInsets, fillFile)) {
        return false;
    }
    ld::RefPtr<ld::Label> caption = ld::Label::createWithSystemFont("0/0", "Arial", 18);
    if (!caption) {
        return false;
    }
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(caption.get());
    m_caption = caption.get();
    return true;
}

void ProgressBar0::setProgress(int value, int max) {
    int limited = std::min(value, max);
    CustomProgressBar::setProgress(limited, max);
    if (m_caption) {
        m_caption->setString(std::to_string(limited) + "/" + std::to_string(max));
        m_caption->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
}
