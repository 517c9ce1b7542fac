#include "platform/render/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextRasterizer.h"
#include "platform/text/Catalog.h"

namespace ld {

namespace {
// Below this a text is no longer read; a box that small is the layout's fault.
constexpr float kSmallestFit = 6;
}  // namespace

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font,
                                          float size, Size dimensions, TextHAlignment hAlign,
                                          TextVAlignment vAlign) {
    RefPtr<Label> l(new Label);
    if (!l->init()) {
        return nullptr;
    }
    l->m_source = text;
    l->m_text = tr(text);
    l->m_generation = Catalog::getInstance().generation();
    l->m_style.fontName = font;
    l->m_style.fontSize = size;
    l->m_style.wrapWidth = dimensions.width;
    l->m_style.align = hAlign;
    l->m_box = dimensions;
    l->m_vAlign = vAlign;
    l->textChanged();
    return l;
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                   Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return createWithSystemFont(text, fontFile, size, dimensions, hAlign, vAlign);
}

void Label::setString(std::string_view text) {
    if (m_make) {
        m_make = nullptr;
        m_generation = ~0u;  // the made text is no source's translation
    }
    const unsigned generation = Catalog::getInstance().generation();
    if (text == m_source && generation == m_generation) {
        return;
    }
    m_source.assign(text);
    m_generation = generation;
    const std::string_view shown = tr(text);
    if (shown != m_text) {
        m_text.assign(shown);
        textChanged();
    }
}

void Label::setMadeString(std::function<std::string()> make) {
    m_make = std::move(make);
    showMade();
}

void Label::showMade() {
    std::string text = m_make();
    m_source = text;
    m_generation = Catalog::getInstance().generation();
    if (text != m_text) {
        m_text = std::move(text);
        textChanged();
    }
}

void Label::retranslateTree(Node& root) {
    if (auto* label = dynamic_cast<Label*>(&root)) {
        if (label->m_make) {
            label->showMade();
        } else {
            const std::string source = label->m_source;
            label->setString(source);
        }
    } else if (auto* sprite = dynamic_cast<Sprite*>(&root)) {
        sprite->followLanguage();
    }
    for (const RefPtr<Node>& child : root.getChildren()) {
        retranslateTree(*child);
    }
}

void Label::setSystemFontName(const std::string& font) {
    if (font != m_style.fontName) {
        m_style.fontName = font;
        textChanged();
    }
}

void Label::setSystemFontSize(float size) {
    if (size != m_style.fontSize) {
        m_style.fontSize = size;
        textChanged();
    }
}

void Label::setDimensions(float width, float height) {
    Size box(width, height);
    if (box != m_box) {
        bool rewrap = width != m_style.wrapWidth;
        m_box = box;
        m_style.wrapWidth = width;
        if (rewrap) {
            textChanged();
        } else {
            setContentSize({width, height > 0 ? height : getContentSize().height});
        }
    }
}

void Label::setFitWidth(float width) {
    if (width != m_fitWidth) {
        m_fitWidth = width;
        rebuild();
    }
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    if (a != m_style.align) {
        m_style.align = a;
        // Only lines set inside a box have anywhere to move.
        if (m_box.width > 0) {
            rebuild();
        }
    }
}

void Label::setVerticalAlignment(TextVAlignment a) {
    m_vAlign = a;
}

void Label::textChanged() {
    TextRasterizer* rasterizer = TextRasterizer::current();
    // Several lines are measured only by setting them, and a line set smaller to fit by
    // setting it at its size first.
    if (m_box.width > 0 || m_fitWidth > 0 || !rasterizer ||
        m_text.find('\n') != std::string::npos) {
        rebuild();
        return;
    }
    Result<Size> size = rasterizer->measure(m_style, m_text);
    if (!size.ok()) {
        rebuild();
        return;
    }
    m_sharp = nullptr;
    m_stale = true;
    setContentSize(size.value());
}

void Label::rebuild() {
    rasterize();
    Size text = m_texture ? m_texture->getContentSize() : Size{};
    if (m_box.width > 0) {
        setContentSize({m_box.width, m_box.height > 0 ? m_box.height : text.height});
    } else {
        setContentSize(text);
    }
}

Texture* Label::picture() const {
    if (m_stale) {
        rasterize();
    }
    return m_texture.get();
}

void Label::rasterize() const {
    ++m_renders;
    m_stale = false;
    m_sharp = nullptr;
    TextRasterizer* rasterizer = TextRasterizer::current();
    Result<RefPtr<Texture>> r =
        rasterizer ? rasterizer->renderInto(m_style, m_text, m_texture.get())
                   : Result<RefPtr<Texture>>(LoadError{m_style.fontName, 0, "no text rasterizer"});
    if (!r.ok()) {
        Log::error("label \"" + m_text + "\": " + r.error().text());
        m_texture = nullptr;
    } else {
        m_texture = r.value();
    }
    Size text = m_texture ? m_texture->getContentSize() : Size{};
    m_fittedSize = 0;
    // A line wider than its room is set smaller, never cut: a translation runs longer.
    if (rasterizer && m_fitWidth > 0 && m_box.width <= 0 && text.width > m_fitWidth) {
        TextStyle smaller = m_style;
        smaller.fontSize = std::max(1.0f, std::floor(m_style.fontSize * m_fitWidth / text.width));
        if (Result<RefPtr<Texture>> fit = rasterizer->render(smaller, m_text); fit.ok()) {
            m_texture = fit.value();
            m_fittedSize = smaller.fontSize;
        }
    }
    // Lines taller than their box are set smaller and wrapped again, never cut: from the size
    // their area would fit at, a point smaller until they fit.
    if (rasterizer && m_box.width > 0 && m_box.height > 0 && text.height > m_box.height) {
        TextStyle smaller = m_style;
        float size = std::floor(m_style.fontSize * std::sqrt(m_box.height / text.height));
        for (; size >= kSmallestFit; size -= 1) {
            smaller.fontSize = size;
            Result<RefPtr<Texture>> fit = rasterizer->render(smaller, m_text);
            if (!fit.ok()) {
                break;
            }
            m_texture = fit.value();
            m_fittedSize = size;
            if (m_texture->getContentSize().height <= m_box.height) {
                break;
            }
        }
    }
}

const Texture* Label::pictureForScale() const {
    float scale = TextRasterizer::pixelScale();
    if (scale <= 1 || !m_texture) {
        return m_texture.get();
    }
    if (!m_sharp || m_sharpScale != scale) {
        m_sharp = nullptr;
        m_sharpScale = scale;
        TextStyle fine = m_style;
        fine.fontSize = (m_fittedSize > 0 ? m_fittedSize : m_style.fontSize) * scale;
        fine.wrapWidth *= scale;
        if (TextRasterizer* rasterizer = TextRasterizer::current()) {
            Result<RefPtr<Texture>> r = rasterizer->render(fine, m_text);
            if (r.ok()) {
                m_sharp = r.value();
            }
        }
    }
    return m_sharp ? m_sharp.get() : m_texture.get();
}

void Label::draw(RenderContext& context, const AffineTransform& world,
                 uint8_t displayedOpacity) const {
    if (!picture()) {
        return;
    }
    Size content = getContentSize();
    Size text = m_texture->getContentSize();
    // Lines are already aligned within the wrap width; without a box the picture is the
    // content. Horizontal room left over inside a box goes by the alignment.
    float x = 0;
    if (m_box.width > 0 && text.width < content.width) {
        float room = content.width - text.width;
        x = m_style.align == TextHAlignment::Center  ? room / 2
            : m_style.align == TextHAlignment::Right ? room
                                                     : 0;
    }
    // Vertically, place the text by the alignment and cut what overflows the box on the
    // side away from it: top-aligned text keeps its first lines, bottom-aligned its last.
    float shownHeight = std::min(text.height, content.height);
    float room = content.height - shownHeight;
    float overflow = text.height - shownHeight;
    float y = m_vAlign == TextVAlignment::Top      ? room
              : m_vAlign == TextVAlignment::Center ? room / 2
                                                   : 0;
    float cutTop = m_vAlign == TextVAlignment::Top      ? 0
                   : m_vAlign == TextVAlignment::Center ? std::floor(overflow / 2)
                                                        : overflow;
    // The finer picture covers the same rectangle; its parts scale with it.
    const Texture* picture = pictureForScale();
    float kx = text.width > 0 ? static_cast<float>(picture->getPixelsWide()) / text.width : 1;
    float ky = text.height > 0 ? static_cast<float>(picture->getPixelsHigh()) / text.height : 1;
    Rect frame(0, 0, text.width * kx, text.height * ky);
    QuadUV uv = QuadUV::forPicture(*picture, frame, false,
                                   {0, cutTop * ky, text.width * kx, shownHeight * ky});
    Color3B c = getColor();
    context.quad(picture, world, {x, y, text.width, shownHeight}, uv,
                 {c.r, c.g, c.b, displayedOpacity});
}

}  // namespace ld
