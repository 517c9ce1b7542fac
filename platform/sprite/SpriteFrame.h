#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"
#include "platform/sprite/Texture.h"

namespace ld {

/// A picture inside a texture: its rectangle (before rotation; a rotated frame occupies
/// rect.size turned by 90° clockwise), the trim offset and the untrimmed size.
class SpriteFrame : public Ref {
public:
    [[nodiscard]] static RefPtr<SpriteFrame> create(RefPtr<Texture> texture, Rect rect,
                                                    bool rotated, Vec2 offset, Size originalSize);
    /// A whole-texture frame.
    [[nodiscard]] static RefPtr<SpriteFrame> create(RefPtr<Texture> texture);

    [[nodiscard]] const RefPtr<Texture>& getTexture() const { return m_texture; }
    [[nodiscard]] Rect getRect() const { return m_rect; }
    [[nodiscard]] bool isRotated() const { return m_rotated; }
    [[nodiscard]] Vec2 getOffset() const { return m_offset; }
    [[nodiscard]] Size getOriginalSize() const { return m_originalSize; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace ld
