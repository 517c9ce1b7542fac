#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/render/RenderContext.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"

namespace ld {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    RefPtr<Sprite> s(new Sprite);
    return s->init() ? s : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& file) {
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(file);
    return texture ? createWithTexture(std::move(texture)) : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& file, Rect rect) {
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(file);
    return texture ? createWithTexture(std::move(texture), rect) : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
    if (!texture) {
        return nullptr;
    }
    RefPtr<Sprite> s = create();
    if (s) {
        s->setTexture(std::move(texture));
    }
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture, Rect rect, bool rotated) {
    if (!texture) {
        return nullptr;
    }
    RefPtr<Sprite> s = create();
    if (s) {
        s->m_texture = std::move(texture);
        s->setTextureRect(rect, rotated, rect.size);
    }
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame || !frame->getTexture()) {
        return nullptr;
    }
    RefPtr<Sprite> s = create();
    if (s) {
        s->setSpriteFrame(std::move(frame));
    }
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

void Sprite::setTexture(RefPtr<Texture> texture) {
    m_frame = nullptr;
    m_texture = std::move(texture);
    Size size = m_texture ? m_texture->getContentSize() : Size{};
    setTextureRect({0, 0, size.width, size.height}, false, size);
}

void Sprite::followLanguage() {
    if (!m_texture || m_frame) {
        return;
    }
    RefPtr<Texture> now = TextureCache::getInstance().inCurrentLanguage(m_texture);
    if (now == m_texture) {
        return;
    }
    const Size was = m_texture->getContentSize();
    const bool whole = !m_rotated && m_rect.origin.x == 0 && m_rect.origin.y == 0 &&
                       m_rect.size.width == was.width && m_rect.size.height == was.height;
    if (whole) {
        setTexture(std::move(now));
    } else {
        m_texture = std::move(now);
        setTextureRect(m_rect, m_rotated, getContentSize());
    }
}

bool Sprite::setTexture(const std::string& file) {
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        return false;
    }
    setTexture(std::move(texture));
    return true;
}

void Sprite::setTextureRect(Rect rect) {
    rect = clampToTexture(rect, m_rotated);
    setTextureRect(rect, m_rotated, rect.size);
}

void Sprite::setTextureRect(Rect rect, bool rotated, Size untrimmedSize) {
    m_rect = clampToTexture(rect, rotated);
    m_rotated = rotated;
    m_offset = {};
    setContentSize(untrimmedSize);
    if (m_fitWidth > 0) {
        setFitWidth(m_fitWidth);
    }
}

void Sprite::setFitWidth(float width) {
    m_fitWidth = width;
    const float w = getContentSize().width;
    setScale(width > 0 && w > width ? width / w : 1.0f);
}

Rect Sprite::clampToTexture(Rect rect, bool rotated) const {
    if (!m_texture) {
        return rect;
    }
    // A rectangle past the texture would sample outside it; keep it inside.
    float w = static_cast<float>(m_texture->getPixelsWide());
    float h = static_cast<float>(m_texture->getPixelsHigh());
    float spanX = rotated ? rect.size.height : rect.size.width;
    float spanY = rotated ? rect.size.width : rect.size.height;
    float x = std::clamp(rect.origin.x, 0.0f, w);
    float y = std::clamp(rect.origin.y, 0.0f, h);
    spanX = std::clamp(spanX, 0.0f, w - x);
    spanY = std::clamp(spanY, 0.0f, h - y);
    return rotated ? Rect(x, y, spanY, spanX) : Rect(x, y, spanX, spanY);
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
    if (!frame) {
        return;
    }
    m_texture = frame->getTexture();
    m_rect = frame->getRect();
    m_rotated = frame->isRotated();
    m_offset = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    m_frame = std::move(frame);
    if (m_fitWidth > 0) {
        setFitWidth(m_fitWidth);
    }
}

bool Sprite::setSpriteFrame(const std::string& name) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        return false;
    }
    setSpriteFrame(std::move(frame));
    return true;
}

void Sprite::draw(RenderContext& context, const AffineTransform& world,
                  uint8_t displayedOpacity) const {
    if (!m_texture) {
        return;
    }
    Size content = getContentSize();
    Size shown = m_rect.size;
    // A trimmed frame sits inside its untrimmed box by its offset from the centre; a flip
    // mirrors that offset too.
    float offX = isFlippedX() ? -m_offset.x : m_offset.x;
    float offY = isFlippedY() ? -m_offset.y : m_offset.y;
    Rect local((content.width - shown.width) / 2 + offX, (content.height - shown.height) / 2 + offY,
               shown.width, shown.height);
    QuadUV uv =
        QuadUV::forPicture(*m_texture, m_rect, m_rotated, {0, 0, shown.width, shown.height});
    if (isFlippedX()) {
        uv.flipX();
    }
    if (isFlippedY()) {
        uv.flipY();
    }
    Color3B c = getColor();
    context.quad(m_texture.get(), world, local, uv, {c.r, c.g, c.b, displayedOpacity});
}

}  // namespace ld
