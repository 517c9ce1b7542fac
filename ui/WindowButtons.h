#pragma once

#include <functional>

#include "platform/widgets/Button.h"

class CustomButton;

/// The click every window button makes when a finger goes down on it.
void playUiClick();

/// A button callback for the windows: the click when the touch begins, then action (with the
/// pressed button) when the touch ends on the button.
ld::Button::Callback clickThenOnEnd(std::function<void(ld::Node* sender)> action);

/// Sizes a window's text button, puts the text picture on it, tags it, and names the button
/// that takes the touch (for scripts), which hears callback.
void setUpTextButton(CustomButton& button, int w, int h, int textId, int tag, const char* name,
                     ld::Button::Callback callback);
