/*
 * Packs picture files, a plate and the key hints' texts into one sheet, and draws hints out of it.
 * The packing and KeyHint meet through names alone, kPlate for the plate and hintName for a text,
 * so both sides must form them the same way. The bindings are read once while packing, so a key
 * bound later has no picture and setText makes a label in the same font and size. A null sheet is
 * accepted too and leads to plain substitutes.
 */
#include "run/HudSheet.h"

#include <utility>

#include "platform/render/Scale9Sprite.h"
#include "platform/scene/Layer.h"
#include "platform/sprite/TextureCache.h"

namespace {

constexpr const char* kHintFont = "Arial";
constexpr float kHintSize = 15;
constexpr uint8_t kPlateAlpha = 170;

}  // namespace

namespace HudSheet {

std::string hintName(const std::string& text) {
    return "hint " + text;
}

ld::RefPtr<ld::PictureSheet> build(const std::vector<std::string>& files,
                                   const std::vector<InputAction>& hinted,
                                   const std::string& name) {
    std::vector<std::pair<std::string, ld::RefPtr<ld::Texture>>> pictures;
    for (const std::string& file : files) {
        pictures.emplace_back(file, ld::TextureCache::getInstance().addImage(file));
    }
    // One flat colour is enough, since the plate is stretched to the size of its text.
    pictures.emplace_back(kPlate, ld::Texture::createPainted(
                                      6, 6,
                                      [](int, int) {
                                          return ld::Color4B{0, 0, 0, kPlateAlpha};
                                      },
                                      kPlate));
    // The texts as the text rasteriser sets them; without one they stay labels.
    const Bindings* bindings = Bindings::getInstance();
    for (InputAction action : hinted) {
        for (InputDevice device : {InputDevice::Keyboard, InputDevice::Gamepad}) {
            std::string_view key = bindings->keyFor(action, device);
            if (key.empty()) {
                continue;
            }
            std::string text = Bindings::hintText(key);
            ld::RefPtr<ld::Label> label =
                ld::Label::createWithSystemFont(text, kHintFont, kHintSize);
            // A label that has no text texture adds nothing here; setText then finds no frame for
            // it and falls back.
            if (label && label->getTextTexture()) {
                pictures.emplace_back(hintName(text),
                                      ld::RefPtr<ld::Texture>(label->getTextTexture()));
            }
        }
    }
    return ld::PictureSheet::pack(pictures, name);
}

// A null sheet, an unknown name and a failed creation from the frame all end in the same empty
// sprite.
ld::RefPtr<ld::Sprite> sprite(const ld::PictureSheet* sheet, const std::string& file) {
    ld::RefPtr<ld::SpriteFrame> frame = sheet ? sheet->frame(file) : nullptr;
    ld::RefPtr<ld::Sprite> s = frame ? ld::Sprite::createWithSpriteFrame(frame) : nullptr;
    return s ? s : ld::Sprite::create();
}

}  // namespace HudSheet

ld::RefPtr<KeyHint> KeyHint::create(ld::RefPtr<ld::PictureSheet> sheet) {
    ld::RefPtr<KeyHint> hint(new KeyHint());
    return hint->initHint(std::move(sheet)) ? hint : nullptr;
}

bool KeyHint::initHint(ld::RefPtr<ld::PictureSheet> sheet) {
    if (!init()) {
        return false;
    }
    m_sheet = std::move(sheet);
    setAnchorPoint({0.5f, 1});
    setVisible(false);
    ld::RefPtr<ld::SpriteFrame> plate = m_sheet ? m_sheet->frame(HudSheet::kPlate) : nullptr;
    if (plate) {
        m_plate = ld::Scale9Sprite::createWithSpriteFrame(plate);
    } else {
        // The 10 by 10 size lasts until setText fits the plate to a text.
        m_plate = ld::LayerColor::create({0, 0, 0, kPlateAlpha}, 10, 10);
    }
    m_picture = ld::Sprite::create();
    if (!m_plate || !m_picture) {
        return false;
    }
    m_plate->setAnchorPoint({0, 0});
    m_picture->setAnchorPoint({0.5f, 0.5f});
    // The plate goes in first so that the picture, and a label added later, are drawn over it.
    addChild(m_plate.get());
    addChild(m_picture.get());
    return true;
}

void KeyHint::setText(const std::string& text) {
    setVisible(!text.empty());
    // Hiding leaves m_text as it was, so bringing back the same text needs no new layout.
    if (text == m_text || text.empty()) {
        return;
    }
    m_text = text;
    ld::RefPtr<ld::SpriteFrame> frame =
        m_sheet ? m_sheet->frame(HudSheet::hintName(text)) : nullptr;
    ld::Node* shown = m_picture.get();
    if (frame) {
        m_picture->setSpriteFrame(frame);
    } else {
        // A key the sheet was not made for (bindings changed since): a label of its own.
        if (!m_label) {
            m_label = ld::Label::createWithSystemFont("", kHintFont, kHintSize);
            m_label->setAnchorPoint({0.5f, 0.5f});
            addChild(m_label.get());
        }
        m_label->setString(text);
        shown = m_label.get();
    }
    m_picture->setVisible(frame != nullptr);
    if (m_label) {
        m_label->setVisible(frame == nullptr);
    }
    ld::Size t = shown->getContentSize();
    // Five units of margin at each side and one above and below: a text of 40 by 18 gets a plate
    // of 50 by 20 and sits centred at 25, 10.
    ld::Size plate{t.width + 10, t.height + 2};
    setContentSize(plate);
    m_plate->setContentSize(plate);
    shown->setPosition(plate.width / 2, plate.height / 2);
}
