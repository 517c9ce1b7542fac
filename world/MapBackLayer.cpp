#include "world/MapBackLayer.h"

#include "world/GameCamera.h"
#include "world/RunHooks.h"

namespace {

constexpr int kNearStep = 1;
constexpr int kFarStep = 2;
constexpr int kDarken = 10;
constexpr int kClear = 5;

ld::RefPtr<ld::Sprite> picture(const char* file) {
    // A missing picture is named in the log; a blank keeps the set working.
    ld::RefPtr<ld::Sprite> s = ld::Sprite::create(file);
    return s ? s : ld::Sprite::create();
}

// Both copies back at 0 and 800; the first goes right instead when it has run past a whole
// picture.
void putBack(std::array<ld::RefPtr<ld::Node>, 2>& copies) {
    if (!copies[0]) {
        return;
    }
    if (copies[0]->getPositionX() < -MapBackLayer::kWidth) {
        copies[0]->setPositionX(MapBackLayer::kWidth);
        copies[1]->setPositionX(0);
    } else {
        copies[0]->setPositionX(0);
        copies[1]->setPositionX(MapBackLayer::kWidth);
    }
}

void shift(std::array<ld::RefPtr<ld::Node>, 2>& copies, int dx) {
    for (auto& c : copies) {
        if (c) {
            c->setPositionX(c->getPositionX() - static_cast<float>(dx));
        }
    }
}

}  // namespace

ld::RefPtr<MapBackLayer> MapBackLayer::create() {
    ld::RefPtr<MapBackLayer> layer(new MapBackLayer);
    return layer->init() ? layer : nullptr;
}

bool MapBackLayer::init() {
    if (!ld::Node::init()) {
        return false;
    }
    m_overlay = ld::LayerColor::create(ld::Color4B{0, 0, 0, 255}, kWidth, 480);
    if (!m_overlay) {
        return false;
    }
    m_overlay->setOpacity(0);
    m_overlay->setPosition(0, 0);
    buildSet(m_set1, "map/mapBack/back1_0.jpg", "map/mapBack/back1_1.png",
             "map/mapBack/back1_2.png");
    buildSet(m_set2, "map/mapBack/back2_0.jpg", nullptr, "map/mapBack/back2_2.png");
    buildSet3();
    buildSet(m_set101, "map/mapBack/back101_0.jpg", nullptr, nullptr);
    m_current = 0;
    m_target = 0;
    m_nearOffset = 0;
    m_farOffset = 0;
    m_fadingOut = -1;
    m_awardFadeOn = false;
    return true;
}

void MapBackLayer::buildSet(Set& s, const char* sky, const char* nearFile, const char* farFile) {
    s.node = ld::Node::create();
    ld::RefPtr<ld::Sprite> skySprite = picture(sky);
    skySprite->setAnchorPoint({0, 1});
    skySprite->setPosition(0, 480);
    s.node->addChild(skySprite.get());
    auto copies = [&](const char* file, std::array<ld::RefPtr<ld::Node>, 2>& out) {
        for (int i = 0; i < 2; ++i) {
            ld::RefPtr<ld::Sprite> p = picture(file);
            p->setAnchorPoint({0, 0});
            p->setPosition(static_cast<float>(i * kWidth), 0);
            s.node->addChild(p.get());
            out[static_cast<size_t>(i)] = p;
        }
    };
    if (nearFile) {
        copies(nearFile, s.nearCopies);
    }
    if (farFile) {
        copies(farFile, s.farCopies);
    }
}

void MapBackLayer::buildSet3() {
    m_set3.node = ld::Node::create();
    ld::RefPtr<ld::Sprite> sky = picture("map/mapBack/back3_0.jpg");
    sky->setAnchorPoint({0, 1});
    sky->setPosition(0, 480);
    m_set3.node->addChild(sky.get());
    // Set 3's layers are single mirrored pictures inside screen-wide holders.
    auto holders = [&](const char* file, float x, float y,
                       std::array<ld::RefPtr<ld::Node>, 2>& out) {
        for (int i = 0; i < 2; ++i) {
            ld::RefPtr<ld::Node> holder = ld::Node::create();
            holder->setContentSize({static_cast<float>(kWidth), 480});
            holder->setPosition(static_cast<float>(i * kWidth), 0);
            ld::RefPtr<ld::Sprite> p = picture(file);
            p->setAnchorPoint({0, 0});
            p->setPosition(x, y);
            p->setFlippedX(true);
            holder->addChild(p.get());
            m_set3.node->addChild(holder.get());
            out[static_cast<size_t>(i)] = holder;
        }
    };
    holders("map/mapBack/back3_1.png", 100, 160, m_set3.nearCopies);
    holders("map/mapBack/back3_2.png", 600, 100, m_set3.farCopies);
}

const MapBackLayer::Set* MapBackLayer::findSet(int set) const {
    switch (set) {
        case 1:
            return &m_set1;
        case 2:
            return &m_set2;
        case 3:
            return &m_set3;
        case kAwardSet:
            return &m_set101;
        default:
            return nullptr;
    }
}

ld::Node* MapBackLayer::getSet(int set) const {
    const Set* s = findSet(set);
    return s ? s->node.get() : nullptr;
}

ld::Node* MapBackLayer::getNearCopy(int set, int copy) const {
    const Set* s = findSet(set);
    return s && copy >= 0 && copy < 2 ? s->nearCopies[static_cast<size_t>(copy)].get() : nullptr;
}

ld::Node* MapBackLayer::getFarCopy(int set, int copy) const {
    const Set* s = findSet(set);
    return s && copy >= 0 && copy < 2 ? s->farCopies[static_cast<size_t>(copy)].get() : nullptr;
}

void MapBackLayer::showSet(int set) {
    const Set* found = findSet(set);
    if (!found) {
        return;
    }
    Set& s = const_cast<Set&>(*found);
    if (!s.node->getParent()) {
        addChild(s.node.get(), 0);
    }
    m_nearOffset = 0;
    m_farOffset = 0;
    if (s.nearCopies[0]) {
        s.nearCopies[0]->setPositionX(0);
        s.nearCopies[1]->setPositionX(kWidth);
    }
    if (s.farCopies[0]) {
        s.farCopies[0]->setPositionX(0);
        s.farCopies[1]->setPositionX(kWidth);
    }
}

void MapBackLayer::initBack1Posint() {
    showSet(1);
}

void MapBackLayer::initBack2Posint() {
    showSet(2);
}

void MapBackLayer::initBack3Posint() {
    showSet(3);
}

void MapBackLayer::initBack4Posint() {
    showSet(kAwardSet);
}

void MapBackLayer::showOverlayOnTop(uint8_t opacity) {
    if (!m_overlay->getParent()) {
        addChild(m_overlay.get(), static_cast<int>(getChildrenCount()));
    }
    m_overlay->setOpacity(opacity);
}

void MapBackLayer::removeOverlay() {
    if (m_overlay->getParent()) {
        m_overlay->removeFromParent(false);
    }
}

void MapBackLayer::changeBack(int set) {
    if (m_awardFadeOn) {
        m_awardFadeOn = false;
        removeOverlay();
    }
    // A cross-fade still running would otherwise carry on over the new set and swap it.
    if (m_fadingOut != -1) {
        deleteBack(m_fadingOut);
        m_fadingOut = -1;
        m_fadeLevel = 0;
        removeOverlay();
    }
    m_current = set;
    showSet(set);
}

void MapBackLayer::convertBackEffect(int set) {
    if (m_current == 0) {
        changeBack(set);
        return;
    }
    m_target = set != m_current ? set : (m_current % 3) + 1;
    m_fadeLevel = 0;
    m_fadeDirection = 1;
    m_fadingOut = m_current;
    showOverlayOnTop(0);
}

void MapBackLayer::deleteBack(int set) {
    if (const Set* s = findSet(set); s && s->node->getParent()) {
        s->node->removeFromParent(false);
    }
}

void MapBackLayer::crossFadeStep() {
    if (m_fadeDirection == 1) {
        m_fadeLevel += kDarken;
        if (m_fadeLevel > 255) {
            m_fadeLevel = 255;
            deleteBack(m_fadingOut);
            m_current = m_target;
            showSet(m_current);
            // The new set went in at the bottom; the overlay goes back on top of everything.
            m_overlay->setLocalZOrder(static_cast<int>(getChildrenCount()));
            m_fadeDirection = -1;
        }
    } else {
        m_fadeLevel -= kClear;
        if (m_fadeLevel < 0) {
            m_fadeLevel = 0;
            m_fadingOut = -1;
            removeOverlay();
        }
    }
    m_overlay->setOpacity(static_cast<uint8_t>(m_fadeLevel));
}

void MapBackLayer::awardFadeStep() {
    const int t = RunHooks::currentTime();
    float opacity = 0;
    if (m_awardDirection == 1) {
        opacity = t < m_awardEnd ? m_awardRate * static_cast<float>(t - m_awardStart) : 255;
    } else {
        opacity = t < m_awardEnd ? 255 - m_awardRate * static_cast<float>(t - m_awardStart) : 0;
    }
    if (opacity < 0) {
        opacity = 0;
    } else if (opacity > 255) {
        opacity = 255;
    }
    m_overlay->setOpacity(static_cast<uint8_t>(opacity));
}

void MapBackLayer::scroll() {
    const Set* found = findSet(m_current);
    if (!found || m_current == kAwardSet) {
        return;
    }
    Set& s = const_cast<Set&>(*found);
    if (s.nearCopies[0]) {
        if (m_nearOffset == -kWidth) {
            m_nearOffset = 0;
            putBack(s.nearCopies);
        } else {
            m_nearOffset -= kNearStep;
            shift(s.nearCopies, kNearStep);
        }
    }
    if (s.farCopies[0]) {
        m_farOffset -= kFarStep;
        if (m_farOffset > -kWidth - 1) {
            shift(s.farCopies, kFarStep);
        } else {
            m_farOffset = 0;
            putBack(s.farCopies);
        }
    }
}

void MapBackLayer::moveBack() {
    if (m_awardFadeOn) {
        awardFadeStep();
    } else if (m_fadingOut != -1) {
        crossFadeStep();
    }
    if (!GameCamera::getInstance()->scrolling) {
        return;
    }
    scroll();
}

void MapBackLayer::setConvertBack(int direction, float durationMs) {
    m_awardDirection = direction;
    m_awardFadeOn = true;
    m_awardStart = RunHooks::currentTime();
    m_awardEnd = m_awardStart + static_cast<int>(durationMs);
    m_awardRate = durationMs > 0 ? 255 / durationMs : 255;
    showOverlayOnTop(direction == 1 ? 0 : 255);
}
