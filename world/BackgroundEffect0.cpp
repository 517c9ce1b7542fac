#include "world/BackgroundEffect0.h"

#include <cmath>
#include <numbers>

#include "platform/render/Sprite.h"
#include "platform/sprite/TextureCache.h"

namespace {
constexpr const char* kTurnKey = "backgroundEffectTurn";
}

ld::RefPtr<BackgroundEffect0> BackgroundEffect0::create(const std::string& picture, int count,
                                                        int radius, int speed) {
    ld::RefPtr<BackgroundEffect0> e(new BackgroundEffect0);
    return e->init(picture, count, radius, speed) ? e : nullptr;
}

bool BackgroundEffect0::init(const std::string& picture, int count, int radius, int speed) {
    if (!ld::Node::init()) {
        return false;
    }
    m_count = count;
    m_radius = radius;
    m_stepAngle = count > 0 ? 360 / count : 0;
    m_speed = speed;
    if (count < 1) {
        return true;
    }
    // One texture for every ray; a missing picture is named once by the cache.
    ld::RefPtr<ld::Texture> texture = ld::TextureCache::getInstance().addImage(picture);
    if (!texture) {
        return true;
    }
    for (int i = 0; i < count; ++i) {
        const int theta = i * m_stepAngle;
        const double rad = theta * std::numbers::pi / 180.0;
        ld::RefPtr<ld::Sprite> ray = ld::Sprite::createWithTexture(texture);
        ray->setAnchorPoint({0.5f, 0});
        ray->setRotation(static_cast<float>(theta));
        ray->setPosition(static_cast<float>(radius * std::sin(rad)),
                         static_cast<float>(radius * std::cos(rad)));
        addChild(ray.get());
    }
    return true;
}

void BackgroundEffect0::move(int x, int y) {
    setPosition(static_cast<float>(x), static_cast<float>(y));
}

void BackgroundEffect0::start() {
    m_angle = 0;
    schedule([this](float dt) { update(dt); }, 1.0f / 24, kTurnKey);
}

void BackgroundEffect0::stop() {
    unschedule(kTurnKey);
}

void BackgroundEffect0::update(float) {
    m_angle += m_speed;
    if (m_angle > 360) {
        m_angle = 0;
    }
    setRotation(static_cast<float>(m_angle));
}
