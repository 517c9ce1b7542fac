#include "platform/scene/Layer.h"

#include "platform/scene/Scene.h"

namespace ld {
namespace {
constexpr Size kDesignSize{800, 480};
}

RefPtr<Scene> Scene::create() {
    RefPtr<Scene> s(new Scene);
    return s->init() ? s : nullptr;
}

RefPtr<Scene> Scene::createWith(Node* layer) {
    RefPtr<Scene> scene = layer ? create() : nullptr;
    if (scene) {
        scene->addChild(layer);
    }
    return scene;
}

bool Scene::init() {
    setContentSize(kDesignSize);
    return true;
}

RefPtr<Layer> Layer::create() {
    RefPtr<Layer> l(new Layer);
    return l->init() ? l : nullptr;
}

bool Layer::init() {
    setContentSize(kDesignSize);
    return true;
}

RefPtr<LayerColor> LayerColor::create(Color4B color) {
    return create(color, kDesignSize.width, kDesignSize.height);
}

RefPtr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    RefPtr<LayerColor> l(new LayerColor);
    return l->initWithColor(color, width, height) ? l : nullptr;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

}  // namespace ld
