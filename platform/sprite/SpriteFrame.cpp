#include "platform/sprite/SpriteFrame.h"

namespace ld {

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture, Rect rect, bool rotated,
                                        Vec2 offset, Size originalSize) {
    if (!texture) {
        return nullptr;
    }
    RefPtr<SpriteFrame> f(new SpriteFrame());
    f->m_texture = std::move(texture);
    f->m_rect = rect;
    f->m_rotated = rotated;
    f->m_offset = offset;
    f->m_originalSize = originalSize;
    return f;
}

RefPtr<SpriteFrame> SpriteFrame::create(RefPtr<Texture> texture) {
    if (!texture) {
        return nullptr;
    }
    Size size = texture->getContentSize();
    return create(std::move(texture), Rect(0, 0, size.width, size.height), false, Vec2(), size);
}

}  // namespace ld
