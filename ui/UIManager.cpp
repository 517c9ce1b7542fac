#include "ui/UIManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "ui/CustomWindow.h"
#include "ui/UIBaseLayer.h"

ld::LayerColor* UIManager::colorLayer = nullptr;
ld::LayerColor* UIManager::secondColorLayer = nullptr;
UIBaseLayer* UIManager::normalLayer = nullptr;
UIBaseLayer* UIManager::secondLayer = nullptr;

namespace {

// The dim layer clears its pointer when its screen goes.
class DimLayer : public ld::LayerColor {
public:
    static ld::RefPtr<DimLayer> create() {
        ld::RefPtr<DimLayer> layer(new DimLayer());
        return layer->initWithColor({0, 0, 0, 200}, 800, 480) ? layer : nullptr;
    }
    ~DimLayer() override { UIManager::forgetLayer(this); }

private:
    DimLayer() = default;
};

}  // namespace

void UIManager::initialize(ld::Node* root) {
    if (!root) {
        ld::Log::error("UIManager::initialize: no screen to put the window layers on");
        return;
    }
    ld::RefPtr<DimLayer> dim = DimLayer::create();
    ld::RefPtr<DimLayer> secondDim = DimLayer::create();
    ld::RefPtr<UIBaseLayer> normal = UIBaseLayer::create();
    ld::RefPtr<UIBaseLayer> second = UIBaseLayer::create();
    if (!dim || !secondDim || !normal || !second) {
        ld::Log::error("UIManager::initialize: the window layers could not be made");
        return;
    }
    // Named for the state dump and scripts, as the windows and their buttons are.
    dim->setName("dim");
    secondDim->setName("dim2");
    normal->setName("normal");
    second->setName("second");
    for (DimLayer* d : {dim.get(), secondDim.get()}) {
        d->setPosition(0, 0);
        d->setVisible(false);
    }
    // A message over a window dims that window too, but less: the screen is already dimmed.
    secondDim->setOpacity(kSecondDimOpacity);
    normal->setTag(kNormalLayerTag);
    normal->setSendRemoveChild(true);
    second->setTag(kSecondLayerTag);
    second->setSendRemoveChild(false);
    root->addChild(dim.get());
    root->addChild(normal.get());
    root->addChild(secondDim.get());
    root->addChild(second.get());
    colorLayer = dim.get();
    secondColorLayer = secondDim.get();
    normalLayer = normal.get();
    secondLayer = second.get();
}

bool UIManager::showIn(UIBaseLayer* layer, CustomWindow* window) {
    if (!window) {
        return false;
    }
    if (!layer) {
        ld::Log::error("UIManager: no window layers on this screen (initialize was not called)");
        return false;
    }
    ld::RefPtr<CustomWindow> held(window);
    window->setVisible(true);
    ld::Node* parent = window->getParent();
    if (parent && parent->getTag() == layer->getTag()) {
        // Already shown there: bring it to the front of its layer. Reordering the layer
        // itself could lift the normal layer above the second one.
        window->setLocalZOrder(static_cast<int>(parent->getChildrenCount()) - 1);
        return true;
    }
    if (parent) {
        if (auto* from = dynamic_cast<UIBaseLayer*>(parent)) {
            from->removeChild(window, false);
        } else {
            parent->removeChild(window, false);
        }
    }
    layer->addChild(window);
    return true;
}

bool UIManager::show(CustomWindow* window) {
    if (!showIn(normalLayer, window)) {
        return false;
    }
    refreshDim();
    return true;
}

bool UIManager::showSecond(CustomWindow* window) {
    if (!showIn(secondLayer, window)) {
        return false;
    }
    refreshDim();
    return true;
}

namespace {

bool holdsWindow(const ld::Node* layer, const ld::Node* leaving) {
    if (!layer) {
        return false;
    }
    for (const auto& child : layer->getChildren()) {
        if (child.get() != leaving && child->isVisible()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void UIManager::refreshDim(const ld::Node* leaving) {
    // Whatever lies behind a window that claims every touch is dimmed, as long as one is
    // open: a window closing under another leaves the dim to the one that stays.
    if (colorLayer) {
        colorLayer->setVisible(holdsWindow(normalLayer, leaving));
    }
    if (secondColorLayer) {
        secondColorLayer->setVisible(holdsWindow(secondLayer, leaving));
    }
}

void UIManager::closeSecondWin(CustomWindow* window) {
    if (secondLayer && window && window->getParent() == secondLayer) {
        secondLayer->removeChild(window, true);
    }
}

void UIManager::removeNormalWin(int tag) {
    if (!normalLayer) {
        return;
    }
    if (ld::Node* window = normalLayer->getChildByTag(tag)) {
        normalLayer->removeChild(window, true);
    }
}

void UIManager::removeWinHandler(ld::Node* window) {
    refreshDim(window);
}

void UIManager::forgetLayer(const ld::Node* layer) {
    if (colorLayer == layer) {
        colorLayer = nullptr;
    }
    if (secondColorLayer == layer) {
        secondColorLayer = nullptr;
    }
    if (normalLayer == layer) {
        normalLayer = nullptr;
    }
    if (secondLayer == layer) {
        secondLayer = nullptr;
    }
}
