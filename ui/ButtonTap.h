#pragma once

#include <functional>

#include "platform/widgets/Button.h"

/// The click every window button makes when a finger goes down on it.
void playUiClick();

/// A button callback for the windows: the click when the touch begins, then action (with the
/// pressed button) when the touch ends on the button.
ld::Button::Callback clickThenOnEnd(std::function<void(ld::Node* sender)> action);
