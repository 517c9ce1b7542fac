#pragma once

#include <cstdint>

#include "platform/scene/Layer.h"

class CustomWindow;
class UIBaseLayer;

/// Puts the window layers on a screen, each with a dim layer behind it that shows while the
/// layer holds a window, and shows windows in them. The pointers refer to the layers of the
/// screen built last; they become null when those die.
class UIManager {
public:
    static constexpr int kNormalLayerTag = 2;
    static constexpr int kSecondLayerTag = 3;
    static constexpr uint8_t kSecondDimOpacity = 110;

    /// Adds the dim layer, the normal window layer, the second dim layer and the second
    /// window layer to root, in that order, above whatever root already holds.
    static void initialize(ld::Node* root);
    /// Into the normal window layer, with the dim layer behind. False when no screen has
    /// the layers or there is no window.
    static bool show(CustomWindow* window);
    /// Into the second window layer (windows opened from another window), with the second dim
    /// layer behind.
    static bool showSecond(CustomWindow* window);
    /// Removes the window from the second window layer with clean-up.
    static void closeSecondWin(CustomWindow* window);
    /// Removes the first window of the normal layer whose tag is tag, with clean-up.
    static void removeNormalWin(int tag);
    /// The normal layer lost a window: the dim stays only while another one is open.
    static void removeWinHandler(ld::Node* window);
    /// Each dim layer shown exactly while its window layer holds a shown window other than
    /// leaving.
    static void refreshDim(const ld::Node* leaving = nullptr);

    /// Called by a dying layer so that no pointer outlives it.
    static void forgetLayer(const ld::Node* layer);

    static ld::LayerColor* colorLayer;
    static ld::LayerColor* secondColorLayer;
    static UIBaseLayer* normalLayer;
    static UIBaseLayer* secondLayer;

private:
    static bool showIn(UIBaseLayer* layer, CustomWindow* window);
};
