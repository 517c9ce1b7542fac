#include "ui/CustomButton.h"

#include <cmath>

#include "ui/ImagePath.h"

bool CustomButton::init(const std::string& file, const ld::Rect& capInsets) {
    if (m_button) {
        return false;
    }
    ld::RefPtr<ld::Button> button = ld::Button::create(file);
    if (!button) {
        return false;
    }
    button->setScale9Enabled(true);
    button->setCapInsets(capInsets);
    button->setAnchorPoint({0, 0});
    button->setPosition(0, 0);
    button->setTag(getTag());
    button->setName(getName());
    addChild(button.get());
    m_button = button.get();
    setContentSize(button->getContentSize());
    return true;
}

void CustomButton::setSize(int w, int h) {
    ld::Size size(static_cast<float>(w), static_cast<float>(h));
    setContentSize(size);
    if (m_button) {
        m_button->setContentSize(size);
    }
    updateLayout();
}

void CustomButton::setTag(int tag) {
    Node::setTag(tag);
    if (m_button) {
        m_button->setTag(tag);
    }
}

void CustomButton::setName(const std::string& name) {
    Node::setName(name);
    if (m_button) {
        m_button->setName(name);
    }
}

void CustomButton::addTouchEventListener(ld::Button::Callback callback) {
    if (m_button) {
        m_button->addTouchEventListener(std::move(callback));
    }
}

void CustomButton::replace(ld::Sprite*& slot, const std::string& file) {
    if (slot) {
        slot->removeFromParent();
        slot = nullptr;
    }
    ld::RefPtr<ld::Sprite> s = ld::Sprite::create(file);
    if (s) {
        addChild(s.get(), static_cast<int>(getChildrenCount()));
        slot = s.get();
    }
}

void CustomButton::setTitleIcon(int textId, int iconId) {
    if (textId >= 0) {
        replace(m_text, langImgPath(textId));
    }
    if (iconId >= 0) {
        replace(m_icon, iconPath(iconId));
    }
    updateLayout();
}

void CustomButton::updateLayout() {
    ld::Size size = m_button ? m_button->getContentSize() : getContentSize();
    if (m_icon && m_text) {
        float iconW = m_icon->getContentSize().width;
        float textW = m_text->getContentSize().width;
        float iconX = std::trunc((size.width - std::trunc(iconW + textW)) * 0.5f);
        m_icon->setAnchorPoint({0, 0.5f});
        m_text->setAnchorPoint({0, 0.5f});
        m_icon->setPosition(iconX, size.height * 0.5f);
        m_text->setPosition(iconX + iconW, size.height * 0.5f);
        return;
    }
    if (ld::Sprite* only = m_icon ? m_icon : m_text) {
        only->setAnchorPoint({0.5f, 0.5f});
        only->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

#define LD_BUTTON(Class, file, insets)              \
    ld::RefPtr<Class> Class::create() {             \
        ld::RefPtr<Class> b(new Class());           \
        return b->init(file, insets) ? b : nullptr; \
    }

LD_BUTTON(Button0, "ui/btn/btn_0.png", ld::Rect(25, 0, 10, 0))
LD_BUTTON(Button3, "ui/btn/btn_3.png", ld::Rect(23, 0, 15, 0))
LD_BUTTON(Button4, "ui/btn/btn_4.png", ld::Rect(20, 0, 20, 0))
LD_BUTTON(Button6, "ui/btn/btn_6.png", ld::Rect(17, 15, 10, 20))
