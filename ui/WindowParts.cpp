#include "ui/WindowParts.h"

#include "ui/CustomButton.h"
#include "ui/CustomGridCell.h"
#include "ui/CustomPanel.h"
#include "world/GameSounds.h"

namespace WindowParts {

void playClick() {
    GameSounds::getInstance()->playEffectSound(kClickSound, false);
}

AddedMenu addMenu(ld::Node* window, std::vector<MenuButton> buttons, int zOrder) {
    AddedMenu added;
    ld::RefPtr<ld::Menu> menu = ld::Menu::create();
    if (!menu) {
        added.items.resize(buttons.size(), nullptr);
        return added;
    }
    menu->setPosition(0, 0);
    for (MenuButton& b : buttons) {
        ld::RefPtr<ld::MenuItemImage> item =
            ld::MenuItemImage::create(b.normal, b.selected, std::move(b.callback));
        if (item) {
            item->setPosition(b.at);
            item->setName(b.name);
            item->setTag(b.tag);
            menu->addChild(item.get());
        }
        added.items.push_back(item.get());
    }
    window->addChild(menu.get(), zOrder);
    added.menu = menu.get();
    return added;
}

ld::Label* addDescription(ld::Node* window, const std::string& text, const char* font, float size,
                          ld::Size box, ld::Vec2 top) {
    ld::RefPtr<ld::Label> label = ld::Label::createWithSystemFont(
        text, font, size, box, ld::TextHAlignment::Center, ld::TextVAlignment::Top);
    if (!label) {
        return nullptr;
    }
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(top);
    label->setTextColor(kTextColor);
    window->addChild(label.get(), 2);
    return label.get();
}

ld::Label* addWord(ld::Node* button, const std::string& word, float size) {
    ld::RefPtr<ld::Label> label = ld::Label::createWithSystemFont(word, "Arial", size);
    if (!label) {
        return nullptr;
    }
    ld::Size s = button->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    label->setTextColor(ld::Color3B{255, 255, 255});
    button->addChild(label.get(), 10);
    return label.get();
}

CustomButton* addTakeButton(ld::Node* window, ld::Vec2 bottomCentre,
                            ld::Button::Callback callback) {
    ld::RefPtr<Button4> take = Button4::create();
    if (!take) {
        return nullptr;
    }
    take->setSize(155, 62);
    take->setTitleIcon(69, -1);
    take->setAnchorPoint({0.5f, 0});
    take->setPosition(bottomCentre);
    take->setTag(kTakeTag);
    take->setName("buy");
    take->addTouchEventListener(std::move(callback));
    window->addChild(take.get(), 4);
    return take.get();
}

ld::Button* addPictureButton(ld::Node* window, const char* file, ld::Vec2 at, const char* name,
                             int tag, ld::Button::Callback callback) {
    ld::RefPtr<ld::Button> button = ld::Button::create(file);
    if (!button) {
        return nullptr;
    }
    button->setPressedActionEnabled(true);
    button->setPosition(at);
    button->setTag(tag);
    button->setName(name);
    button->addTouchEventListener(std::move(callback));
    window->addChild(button.get(), 6);
    return button.get();
}

CustomGridCell* addCell(ld::Node* window, int kind, int count, ld::Vec2 at, ld::Vec2 anchor) {
    ld::RefPtr<CustomGridCell> cell = CustomGridCell::create();
    if (!cell) {
        return nullptr;
    }
    cell->setAnchorPoint(anchor);
    cell->setPosition(at);
    cell->setData(kind, count);
    window->addChild(cell.get(), 3);
    return cell.get();
}

}  // namespace WindowParts

ld::Label* WindowParts::addDialogText(ld::Node* window) {
    ld::Size s = window->getContentSize();
    if (ld::RefPtr<Panel4> back = Panel4::create()) {
        back->setSize(290, 110);
        back->setPosition(s.width / 2, 148);
        window->addChild(back.get(), 1);
    }
    ld::RefPtr<ld::Label> text = ld::Label::createWithSystemFont(
        "", "Helvetica", 16, {270, 100}, ld::TextHAlignment::Center, ld::TextVAlignment::Center);
    if (!text) {
        return nullptr;
    }
    text->setTextColor(kTextColor);
    text->setPosition(s.width / 2, 148);
    window->addChild(text.get(), 2);
    return text.get();
}
