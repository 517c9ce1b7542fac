#include "world/MapObject.h"

#include "world/GameCamera.h"

bool MapObject::init() {
    if (!ld::Sprite::init()) {
        return false;
    }
    m_reappear = true;
    return true;
}

void MapObject::setMapXY(int x, int y) {
    if (m_standsStill) {
        ++s_placements;
    }
    mapX = x;
    mapY = y;
}

void MapObject::setCollisionOffset(int left, int bottom, int right, int top) {
    m_offsetLeft = left;
    m_offsetBottom = bottom;
    m_offsetRight = right;
    m_offsetTop = top;
}

EdgeBox MapObject::getCollisionRect() {
    m_box = makeEdgeBox(
        static_cast<float>(mapX + m_offsetLeft), static_cast<float>(mapY + m_offsetBottom),
        static_cast<float>(mapX + m_offsetRight), static_cast<float>(mapY + m_offsetTop));
    return m_box;
}

EdgeBox MapObject::getCollisionOffset() const {
    return makeEdgeBox(static_cast<float>(m_offsetLeft), static_cast<float>(m_offsetBottom),
                       static_cast<float>(m_offsetRight), static_cast<float>(m_offsetTop));
}

void MapObject::move() {
    const GameCamera* camera = GameCamera::getInstance();
    setPosition(static_cast<float>(camera->mapToScreenX(mapX)),
                static_cast<float>(camera->mapToScreenY(mapY)));
}

void MapObject::disappear() {
    if (getParent()) {
        removeFromParent(true);
    }
}

void MapObject::attachTo(ld::Node* parent) {
    if (!parent) {
        return;
    }
    if (getParent() != parent) {
        disappear();
        parent->addChild(this);
    }
    move();
}

bool MapObject::isOnScreen() const {
    ld::Size size = getContentSize();
    return GameCamera::getInstance()->isWithinTheScreen(mapX, mapY, static_cast<int>(size.width),
                                                        static_cast<int>(size.height));
}

void MapObject::update(float /*dt*/) {
    if (!m_reappear) {
        return;
    }
    if (!getIsAppear()) {
        if (isOnScreen()) {
            addMapDiplayLayer(this);
        }
        return;
    }
    move();
    if (!isOnScreen()) {
        disappear();
    }
}

void MapObject::addMapDiplayLayer(MapObject* /*self*/) {}
