#include "ui/UIBaseLayer.h"

#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "ui/UIManager.h"

ld::RefPtr<UIBaseLayer> UIBaseLayer::create() {
    ld::RefPtr<UIBaseLayer> layer(new UIBaseLayer());
    return layer->init() ? layer : nullptr;
}

UIBaseLayer::~UIBaseLayer() {
    UIManager::forgetLayer(this);
}

bool UIBaseLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    eventListening = false;
    sendRemoveChild = true;
    return true;
}

void UIBaseLayer::addChild(ld::Node* node) {
    Layer::addChild(node);
    eventListening = true;
}

void UIBaseLayer::addChild(ld::Node* node, int zOrder) {
    Layer::addChild(node, zOrder);
    eventListening = true;
}

void UIBaseLayer::addChild(ld::Node* node, int zOrder, int tag) {
    Layer::addChild(node, zOrder, tag);
    eventListening = true;
}

void UIBaseLayer::removeChild(ld::Node* node, bool cleanup) {
    if (!node || node->getParent() != this) {
        return;
    }
    ld::RefPtr<ld::Node> held(node);
    m_removing = true;
    Layer::removeChild(node, cleanup);
    m_removing = false;
    lostChild(node);
}

void UIBaseLayer::childLeaving(ld::Node* node) {
    if (!m_removing && !m_exiting && isRunning()) {
        lostChild(node);
    }
}

void UIBaseLayer::lostChild(ld::Node* node) {
    eventListening = false;
    if (sendRemoveChild) {
        UIManager::removeWinHandler(node);
    } else {
        UIManager::refreshDim(node);
    }
}

void UIBaseLayer::onEnter() {
    Layer::onEnter();
    if (m_listener && m_listener->isRegistered()) {
        return;
    }
    m_listener = ld::EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](const ld::Touch&) { return eventListening; };
    m_listener->onTouchEnded = [](const ld::Touch&) {};
    ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        m_listener.get(), this);
}

void UIBaseLayer::onExit() {
    m_exiting = true;
    Layer::onExit();
    m_exiting = false;
}
