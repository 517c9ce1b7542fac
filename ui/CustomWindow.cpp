#include "ui/CustomWindow.h"

#include <limits>

#include "platform/action/BasicActions.h"
#include "platform/action/Ease.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "ui/ImagePath.h"
#include "ui/UIBaseLayer.h"

ld::RefPtr<CustomWindow> CustomWindow::create() {
    ld::RefPtr<CustomWindow> w(new CustomWindow());
    return w->init() ? w : nullptr;
}

bool CustomWindow::init() {
    if (!Scale9Sprite::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool CustomWindow::initFileName(const char* file) {
    if (!file || !initWithFile(file, m_imageRect, m_capInsets)) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void CustomWindow::setWinId(int id) {
    m_winId = id;
    setTag(id);
}

void CustomWindow::setWinSize(int w, int h) {
    setContentSize(ld::Size(static_cast<float>(w), static_cast<float>(h)));
    updateTitlePos();
}

void CustomWindow::placeTitle(float x, float y) {
    if (m_title) {
        m_title->setAnchorPoint({0.5f, 1});
        m_title->setPosition(x, y);
    }
}

void CustomWindow::updateTitlePos() {
    ld::Size s = getContentSize();
    placeTitle(s.width / 2, s.height - 25);
}

void CustomWindow::setTilet(int id) {
    if (m_title) {
        m_title->removeFromParent();
        m_title = nullptr;
    }
    ld::RefPtr<ld::Sprite> title = ld::Sprite::create(langImgPath(id));
    if (title) {
        addChild(title.get(), static_cast<int>(getChildrenCount()));
        m_title = title.get();
    }
    updateTitlePos();
}

void CustomWindow::dispose() {
    ld::Node* parent = getParent();
    if (!parent) {
        return;
    }
    // A window layer has to hear about the removal: it lifts its touch block.
    if (auto* layer = dynamic_cast<UIBaseLayer*>(parent)) {
        layer->removeChild(this, true);
    } else {
        parent->removeChild(this, true);
    }
}

void CustomWindow::onAddedToStage() {
    ld::Director* director = ld::Director::getInstance();
    ld::Size visible = director->getVisibleSize();
    ld::Vec2 origin = director->getVisibleOrigin();
    setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    if (m_openEffect == kOpenEffectPop) {
        setScale(0.5f);
        runAction(ld::EaseBackOut::create(ld::ScaleTo::create(0.5f, 1.0f)).get());
    }
}

void CustomWindow::onRemovedFromStage() {}

// The engine's nodes have no parent-change hook; joining and leaving the running tree
// stands in for it, once each way.
void CustomWindow::onEnter() {
    Scale9Sprite::onEnter();
    if (!m_modal || !m_modal->isRegistered()) {
        // Modal: a touch that no button of this window takes goes no further, so the buttons
        // of a window under it (a second gift window, the level selection under a bundle)
        // are out of reach, as they are out of sight. The catch hangs on a child drawn
        // before everything of the window, so that its own buttons, even those drawn behind
        // its frame, come first.
        if (!m_catcher) {
            m_catcher = ld::Node::create();
            addChild(m_catcher.get(), std::numeric_limits<int>::min());
        }
        m_modal = ld::EventListenerTouchOneByOne::create();
        m_modal->setSwallowTouches(true);
        m_modal->onTouchBegan = [this](const ld::Touch&) {
            for (const ld::Node* n = this; n; n = n->getParent()) {
                if (!n->isVisible()) {
                    return false;
                }
            }
            return true;
        };
        m_modal->onTouchEnded = [](const ld::Touch&) {};
        ld::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            m_modal.get(), m_catcher.get());
    }
    if (!m_onStage && getParent()) {
        m_onStage = true;
        onAddedToStage();
    }
}

void CustomWindow::onExit() {
    Scale9Sprite::onExit();
    if (m_onStage) {
        m_onStage = false;
        if (auto* layer = dynamic_cast<UIBaseLayer*>(getParent())) {
            layer->childLeaving(this);
        }
        onRemovedFromStage();
    }
}
