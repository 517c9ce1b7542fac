#pragma once

#include <string>

#include "platform/render/DrawableNode.h"
#include "platform/sprite/SpriteFrame.h"
#include "platform/sprite/Texture.h"

namespace ld {

/// A nine-slice picture: the corners keep their size, the edges stretch along one axis and
/// the centre along both, so the picture fills any content size.
///
/// The image rectangle picks the part of the picture used (all zero: the whole picture).
/// Cap insets give the centre rectangle inside it, origin top left (all zero: the middle
/// third each way). An inset with zero width or height leaves that axis unsliced: the whole
/// picture stretches along it. When the content is smaller than the two caps of an axis,
/// the caps shrink in proportion.
class Scale9Sprite : public DrawableNode {
public:
    static RefPtr<Scale9Sprite> create();
    /// Null, with the file named in the log, when the picture is missing.
    static RefPtr<Scale9Sprite> create(const std::string& file, Rect imageRect = {},
                                       Rect capInsets = {});
    static RefPtr<Scale9Sprite> createWithSpriteFrame(const RefPtr<SpriteFrame>& frame,
                                                      Rect capInsets = {});
    static RefPtr<Scale9Sprite> createWithSpriteFrameName(const std::string& name,
                                                          Rect capInsets = {});
    static RefPtr<Scale9Sprite> createWithTexture(RefPtr<Texture> texture, Rect imageRect = {},
                                                  Rect capInsets = {});

    /// Replaces the picture; the content size becomes the image rectangle's size.
    bool initWithFile(const std::string& file, Rect imageRect = {}, Rect capInsets = {});
    void setTexture(RefPtr<Texture> texture, Rect imageRect = {}, Rect capInsets = {});
    void setSpriteFrame(const RefPtr<SpriteFrame>& frame, Rect capInsets = {});

    void setCapInsets(Rect insets) { m_insets = insets; }
    [[nodiscard]] Rect getCapInsets() const { return m_insets; }
    /// The size the picture is stretched to (the content size).
    void setPreferredSize(Size size) { setContentSize(size); }
    /// The image rectangle's size.
    [[nodiscard]] Size getOriginalSize() const { return m_rect.size; }
    [[nodiscard]] Texture* getTexture() const { return m_texture.get(); }

    void draw(RenderContext& context, const AffineTransform& world,
              uint8_t displayedOpacity) const override;

protected:
    Scale9Sprite();

private:
    RefPtr<Texture> m_texture;
    // The image rectangle in the texture (pixels, origin top left).
    Rect m_rect;
    bool m_rotated = false;
    Rect m_insets;
};

}  // namespace ld
