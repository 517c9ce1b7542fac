#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/render/DrawableNode.h"
#include "platform/render/TextStyle.h"
#include "platform/sprite/Texture.h"
#include "platform/text/Catalog.h"

namespace ld {

/// A line or box of TrueType text. Its picture is set again only when the text or its
/// style (font, size, box, alignment) changes; colour and opacity tint it as drawn. Without
/// a box only its size is measured then, and the picture is set when it is next drawn (or
/// asked for), so a text changed every frame and never shown costs no rasterising.
///
/// Where TextRasterizer::pixelScale() is above 1 the text is drawn from a second, finer
/// picture, set when first drawn at that scale; the sizes stay those of scale 1.
///
/// Without a box the content size is the text's size. With a box width the lines wrap at
/// it and the content size is the box (its height, when 0, follows the text); the text is
/// aligned inside the box, and what does not fit in its height is cut off on the side away
/// from the vertical alignment (both sides when centred).
class Label : public DrawableNode {
public:
    /// `font` is a family name ("Arial", "Helvetica") or a font file below the resources.
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& font,
                                              float size, Size dimensions = {},
                                              TextHAlignment hAlign = TextHAlignment::Left,
                                              TextVAlignment vAlign = TextVAlignment::Top);
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                       float size, Size dimensions = {},
                                       TextHAlignment hAlign = TextHAlignment::Left,
                                       TextVAlignment vAlign = TextVAlignment::Top);
    static RefPtr<Label> create() { return createWithSystemFont("", "Arial", 12); }

    /// Sets the text through the catalog: the label shows its translation, if any, in the
    /// current language.
    void setString(std::string_view text);
    /// A text built from a format and numbers ("第%d关" and 3), through the catalog; built
    /// again in the new language when the language changes (setString drops it).
    template <class... Args>
    void setFormat(const char* format, Args... args) {
        static_assert((std::is_arithmetic_v<Args> && ...),
                      "numbers only: a text argument would keep the language it was made in");
        setMadeString([format, args...] { return trFormat(format, args...); });
    }
    /// A text `make` builds in the current language; built again when the language changes.
    void setMadeString(std::function<std::string()> make);
    /// The text as shown.
    [[nodiscard]] const std::string& getString() const { return m_text; }
    /// The text as set, before translation.
    [[nodiscard]] const std::string& getSourceString() const { return m_source; }
    /// Shows every label and picture with words below root (root included) in the catalog's
    /// current language: a change of language applies to the screen at once.
    static void retranslateTree(Node& root);
    void setSystemFontName(const std::string& font);
    [[nodiscard]] const std::string& getSystemFontName() const { return m_style.fontName; }
    void setSystemFontSize(float size);
    [[nodiscard]] float getSystemFontSize() const { return m_style.fontSize; }
    /// The wrapping box; (0, 0) for none.
    void setDimensions(float width, float height);
    [[nodiscard]] Size getDimensions() const { return m_box; }
    /// A line without a box wider than this is set at the font size that fits (0: no limit).
    void setFitWidth(float width);
    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    [[nodiscard]] TextHAlignment getHorizontalAlignment() const { return m_style.align; }
    [[nodiscard]] TextVAlignment getVerticalAlignment() const { return m_vAlign; }
    /// The glyphs' colour (the node's colour; with alpha, also its opacity).
    void setTextColor(Color3B color) { setColor(color); }
    void setTextColor(Color4B color) {
        setColor({color.r, color.g, color.b});
        setOpacity(color.a);
    }

    /// How many times the text has been set into a picture (for tests and statistics).
    [[nodiscard]] int getRenderCount() const { return m_renders; }
    /// The picture of the text itself, null for an empty text.
    [[nodiscard]] Texture* getTextTexture() const { return picture(); }
    /// The finer picture drawn at a pixel scale above 1, null until drawn so.
    [[nodiscard]] Texture* getSharpTexture() const { return m_sharp.get(); }

    void draw(RenderContext& context, const AffineTransform& world,
              uint8_t displayedOpacity) const override;

protected:
    Label();

private:
    // Sets the picture now, or for a label without a box only its size until it is drawn.
    void textChanged();
    void rebuild();
    void showMade();
    // Sets the picture owed since the last change; rasterising is all it touches.
    void rasterize() const;
    Texture* picture() const;
    // The picture to draw at the current pixel scale.
    const Texture* pictureForScale() const;

    std::string m_source;
    std::string m_text;
    // The catalog's language change m_text was translated in.
    unsigned m_generation = 0;
    std::function<std::string()> m_make;  // builds the text shown, when it is made
    TextStyle m_style;
    Size m_box;
    TextVAlignment m_vAlign = TextVAlignment::Top;
    mutable RefPtr<Texture> m_texture;
    mutable bool m_stale = false;
    // Set on drawing, when the scale asks for it.
    mutable RefPtr<Texture> m_sharp;
    mutable float m_sharpScale = 1;
    mutable int m_renders = 0;
    float m_fitWidth = 0;
    // The size the text was set at to fit, 0 when it fitted as asked.
    mutable float m_fittedSize = 0;
};

}  // namespace ld
