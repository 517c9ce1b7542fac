#include "ui/ButtonTap.h"

#include <utility>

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
