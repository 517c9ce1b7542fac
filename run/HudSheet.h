#pragma once

#include <string>
#include <vector>

#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/sprite/PictureSheet.h"
#include "ui/Bindings.h"

/// The pictures of the run's controls or of its HUD packed into one sheet at run time, with
/// the key hints' texts and their plate drawn into it too, so that each layer's pictures
/// cost one draw submission. The files are the game's own; the sheet is made per layer.
namespace HudSheet {

/// Packs the files (a missing one is named in the log and left out), a plate for key hints,
/// and as pictures the hint texts of the actions on the keyboard and on a gamepad.
ld::RefPtr<ld::PictureSheet> build(const std::vector<std::string>& files,
                                   const std::vector<InputAction>& hinted, const std::string& name);

/// A sprite of a packed file; an empty sprite when the sheet does not hold it.
ld::RefPtr<ld::Sprite> sprite(const ld::PictureSheet* sheet, const std::string& file);

/// The name a hint text is packed under.
std::string hintName(const std::string& text);

inline constexpr const char* kPlate = "hint plate";

}  // namespace HudSheet

/// The name of the key that drives a button, on a dark plate; it hangs from its position
/// (anchor at its top centre) and is hidden while it has no text. Its text is a picture of
/// the sheet when the sheet holds it, else a label.
class KeyHint : public ld::Node {
public:
    static ld::RefPtr<KeyHint> create(ld::RefPtr<ld::PictureSheet> sheet);
    /// Empty hides it.
    void setText(const std::string& text);
    [[nodiscard]] const std::string& getText() const { return m_text; }

private:
    KeyHint() = default;
    bool initHint(ld::RefPtr<ld::PictureSheet> sheet);

    ld::RefPtr<ld::PictureSheet> m_sheet;
    ld::RefPtr<ld::Node> m_plate;
    ld::RefPtr<ld::Sprite> m_picture;
    ld::RefPtr<ld::Label> m_label;  // only for a text the sheet does not hold
    std::string m_text;
};
