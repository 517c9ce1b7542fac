#pragma once

#include "platform/scene/Layer.h"

class CustomWindow;
class UIBaseLayer;

/// Puts the dim layer and the two window layers on a screen and shows windows in them. The
/// pointers refer to the layers of the screen built last; they become null when those die.
class UIManager {
public:
    static constexpr int kNormalLayerTag = 2;
    static constexpr int kSecondLayerTag = 3;

    /// Adds the dim layer, the normal window layer and the second window layer to root, in
    /// that order, above whatever root already holds.
    static void initialize(ld::Node* root);
    /// Into the normal window layer, with the dim layer behind. False when no screen has
    /// the layers or there is no window.
    static bool show(CustomWindow* window);
    /// Into the second window layer (windows opened from another window); the dim layer is
    /// left as it is.
    static bool showSecond(CustomWindow* window);
    /// Removes the window from the second window layer with clean-up.
    static void closeSecondWin(CustomWindow* window);
    /// Removes the first window of the normal layer whose tag is tag, with clean-up.
    static void removeNormalWin(int tag);
    /// The normal layer lost a window: hides the dim layer.
    static void removeWinHandler(ld::Node* window);

    /// Called by a dying layer so that no pointer outlives it.
    static void forgetLayer(const ld::Node* layer);

    static ld::LayerColor* colorLayer;
    static UIBaseLayer* normalLayer;
    static UIBaseLayer* secondLayer;

private:
    static bool showIn(UIBaseLayer* layer, CustomWindow* window);
};
