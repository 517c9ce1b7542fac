#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/sprite/SpriteFrame.h"
#include "platform/sprite/Texture.h"

namespace ld {

/// Pictures packed side by side into one texture at run time, each reached as a sprite frame
/// over its place. A group of nodes drawn one after the other from one sheet costs the
/// renderer one draw submission instead of one per picture.
class PictureSheet : public Ref {
public:
    static constexpr int kPadding = 2;  // transparent texels around each picture
    static constexpr int kMaxWidth = 1024;

    /// Packs the named pictures into one texture called `name`; a null picture is left out.
    /// Null when nothing is left to pack.
    [[nodiscard]] static RefPtr<PictureSheet> pack(
        const std::vector<std::pair<std::string, RefPtr<Texture>>>& pictures,
        const std::string& name);

    /// The frame of a picture packed under that name, or null.
    [[nodiscard]] RefPtr<SpriteFrame> frame(std::string_view name) const;
    [[nodiscard]] const RefPtr<Texture>& getTexture() const { return m_texture; }

private:
    PictureSheet() = default;
    RefPtr<Texture> m_texture;
    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> m_frames;
};

}  // namespace ld
