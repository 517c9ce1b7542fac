#include "ui/WindowButtons.h"

#include <utility>

#include "ui/CustomButton.h"
#include "world/GameSounds.h"

void playUiClick() {
    GameSounds::getInstance()->playEffectSound("sounds/uiclick.mp3", false);
}

ld::Button::Callback clickThenOnEnd(std::function<void(ld::Node* sender)> action) {
    return [action = std::move(action)](ld::Node* sender, ld::TouchPhase phase) {
        if (phase == ld::TouchPhase::Began) {
            playUiClick();
        } else if (phase == ld::TouchPhase::Ended) {
            action(sender);
        }
    };
}

void setUpTextButton(CustomButton& button, int w, int h, int textId, int tag, const char* name,
                     ld::Button::Callback callback) {
    button.setSize(w, h);
    button.setTitleIcon(textId, -1);
    button.setTag(tag);
    button.getButton()->setName(name);
    button.addTouchEventListener(std::move(callback));
}
