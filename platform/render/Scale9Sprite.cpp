#include "platform/render/Scale9Sprite.h"

#include "platform/render/RenderContext.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"

namespace ld {
namespace {

struct Slices {
    // Picture pixels (from the left or the top) where the three bands start, and their sizes.
    float src[3];
    float srcSize[3];
    // Drawn sizes of the three bands along the axis, and where each starts.
    float dst[3];
    float dstSize[3];
};

/// One axis: `length` picture pixels, centre band at [capStart, capStart + capSize), drawn
/// over `target` units.
Slices sliceAxis(float length, float capStart, float capSize, float target, bool reverse) {
    Slices s{};
    float first = capStart;
    float last = length - capStart - capSize;
    if (capSize <= 0 || first < 0 || last < 0) {
        first = 0;
        last = 0;
    }
    float middle = length - first - last;
    s.src[0] = 0;
    s.srcSize[0] = first;
    s.src[1] = first;
    s.srcSize[1] = middle;
    s.src[2] = first + middle;
    s.srcSize[2] = last;
    float caps = first + last;
    float drawnFirst = first, drawnLast = last, drawnMiddle = target - caps;
    if (drawnMiddle < 0) {
        float k = caps > 0 ? target / caps : 0;
        drawnFirst = first * k;
        drawnLast = last * k;
        drawnMiddle = 0;
    }
    s.dstSize[0] = drawnFirst;
    s.dstSize[1] = drawnMiddle;
    s.dstSize[2] = drawnLast;
    // The picture runs from the top; the node's space runs upwards, so the vertical bands are
    // laid out from the top down.
    if (reverse) {
        s.dst[0] = target - drawnFirst;
        s.dst[1] = drawnLast;
        s.dst[2] = 0;
    } else {
        s.dst[0] = 0;
        s.dst[1] = drawnFirst;
        s.dst[2] = drawnFirst + drawnMiddle;
    }
    return s;
}

}  // namespace

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Scale9Sprite> Scale9Sprite::create() {
    RefPtr<Scale9Sprite> s(new Scale9Sprite);
    return s->init() ? s : nullptr;
}

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, Rect imageRect, Rect capInsets) {
    RefPtr<Scale9Sprite> s = create();
    return s && s->initWithFile(file, imageRect, capInsets) ? s : nullptr;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(const RefPtr<SpriteFrame>& frame,
                                                         Rect capInsets) {
    if (!frame || !frame->getTexture()) {
        return nullptr;
    }
    RefPtr<Scale9Sprite> s = create();
    if (s) {
        s->setSpriteFrame(frame, capInsets);
    }
    return s;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name,
                                                             Rect capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(name),
                                 capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithTexture(RefPtr<Texture> texture, Rect imageRect,
                                                     Rect capInsets) {
    if (!texture) {
        return nullptr;
    }
    RefPtr<Scale9Sprite> s = create();
    if (s) {
        s->setTexture(std::move(texture), imageRect, capInsets);
    }
    return s;
}

bool Scale9Sprite::initWithFile(const std::string& file, Rect imageRect, Rect capInsets) {
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        return false;
    }
    setTexture(std::move(texture), imageRect, capInsets);
    return true;
}

void Scale9Sprite::setTexture(RefPtr<Texture> texture, Rect imageRect, Rect capInsets) {
    m_texture = std::move(texture);
    if (imageRect == Rect{} && m_texture) {
        imageRect = {0, 0, m_texture->getContentSize().width, m_texture->getContentSize().height};
    }
    m_rect = imageRect;
    m_rotated = false;
    m_insets = capInsets;
    setContentSize(imageRect.size);
}

void Scale9Sprite::setSpriteFrame(const RefPtr<SpriteFrame>& frame, Rect capInsets) {
    if (!frame) {
        return;
    }
    m_texture = frame->getTexture();
    m_rect = frame->getRect();
    m_rotated = frame->isRotated();
    m_insets = capInsets;
    setContentSize(m_rect.size);
}

void Scale9Sprite::draw(RenderContext& context, const AffineTransform& world,
                        uint8_t displayedOpacity) const {
    if (!m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) {
        return;
    }
    float w = m_rect.size.width;
    float h = m_rect.size.height;
    Rect insets = m_insets;
    if (insets == Rect{}) {
        insets = {w / 3, h / 3, w / 3, h / 3};
    }
    Size content = getContentSize();
    Slices xs = sliceAxis(w, insets.origin.x, insets.size.width, content.width, false);
    Slices ys = sliceAxis(h, insets.origin.y, insets.size.height, content.height, true);
    Color3B c = getColor();
    Color4B color{c.r, c.g, c.b, displayedOpacity};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs.srcSize[col] <= 0 || ys.srcSize[row] <= 0 || xs.dstSize[col] <= 0 ||
                ys.dstSize[row] <= 0) {
                continue;
            }
            Rect sub(xs.src[col], ys.src[row], xs.srcSize[col], ys.srcSize[row]);
            QuadUV uv = QuadUV::forPicture(*m_texture, m_rect, m_rotated, sub);
            if (isFlippedX()) {
                uv.flipX();
            }
            if (isFlippedY()) {
                uv.flipY();
            }
            float x = isFlippedX() ? content.width - xs.dst[col] - xs.dstSize[col] : xs.dst[col];
            float y = isFlippedY() ? content.height - ys.dst[row] - ys.dstSize[row] : ys.dst[row];
            context.quad(m_texture.get(), world, {x, y, xs.dstSize[col], ys.dstSize[row]}, uv,
                         color);
        }
    }
}

}  // namespace ld
