#pragma once

#include <string>

#include "platform/render/DrawableNode.h"
#include "platform/sprite/SpriteFrame.h"
#include "platform/sprite/Texture.h"

namespace ld {

/// A picture on screen: a whole image, a rectangle of one, or an atlas frame (rotated and
/// trimmed frames included). Its content size is the untrimmed picture's size; the anchor
/// defaults to the centre. Flips mirror the picture, colour tints it, opacity fades it.
class Sprite : public DrawableNode {
public:
    /// A sprite with no picture (draws nothing until given one).
    static RefPtr<Sprite> create();
    /// From an image file (a game name). Null, with the file named in the log, when the
    /// picture is missing or broken.
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> create(const std::string& file, Rect rect);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
    static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture, Rect rect,
                                            bool rotated = false);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
    /// From a frame of a loaded atlas; null when no such frame is loaded.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

    /// The whole texture becomes the picture.
    void setTexture(RefPtr<Texture> texture);
    /// Loads an image file; false (the sprite unchanged) when it is missing.
    bool setTexture(const std::string& file);
    [[nodiscard]] Texture* getTexture() const { return m_texture.get(); }

    /// The part of the texture shown (pixels, origin top left); also the content size.
    /// The rectangle is cut to the texture.
    void setTextureRect(Rect rect);
    void setTextureRect(Rect rect, bool rotated, Size untrimmedSize);
    [[nodiscard]] Rect getTextureRect() const { return m_rect; }

    /// A picture wider than this (a picture with words, in a longer language) is shown
    /// smaller to fit, never cut; kept through changes of picture and language (0: no limit).
    void setFitWidth(float width);
    [[nodiscard]] float getFitWidth() const { return m_fitWidth; }
    /// A picture with words loaded from a file shows its variant for the current language
    /// (after a change of language), in the same place and part of it.
    void followLanguage();

    void setSpriteFrame(RefPtr<SpriteFrame> frame);
    /// A frame of a loaded atlas by name; false (the sprite unchanged) when it is missing.
    bool setSpriteFrame(const std::string& name);
    /// The frame last set, or null when the picture came from a texture.
    [[nodiscard]] SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const {
        return frame && frame == m_frame.get();
    }

    void draw(RenderContext& context, const AffineTransform& world,
              uint8_t displayedOpacity) const override;

protected:
    Sprite();

private:
    [[nodiscard]] Rect clampToTexture(Rect rect, bool rotated) const;

    RefPtr<Texture> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    float m_fitWidth = 0;
};

}  // namespace ld
