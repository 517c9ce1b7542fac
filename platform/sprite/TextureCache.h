#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/core/Ref.h"
#include "platform/sprite/Texture.h"

namespace ld {

/// Decoded pictures by game name ("ui/button.png"), read through FileUtils.
class TextureCache {
public:
    static TextureCache& getInstance();

    /// The texture of a picture, decoded on first use. A picture that is missing or broken
    /// is reported once through Log and yields null (and is not read again until
    /// removeAllTextures).
    RefPtr<Texture> addImage(const std::string& name);
    /// What a picture loaded here shows in the current language: its language's variant, or
    /// the picture itself (also for a texture made in code, or a variant that fails).
    [[nodiscard]] RefPtr<Texture> inCurrentLanguage(const RefPtr<Texture>& shown);
    /// The cached texture, or null; reads nothing.
    [[nodiscard]] RefPtr<Texture> getTextureForKey(const std::string& name) const;
    /// Puts a texture under a name (pictures made in code, tests).
    void addTexture(const std::string& name, RefPtr<Texture> texture);
    void removeTextureForKey(const std::string& name);
    /// Drops every texture and forgets which pictures failed.
    void removeAllTextures();
    [[nodiscard]] size_t size() const { return m_textures.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture>> m_textures;
    std::set<std::string> m_failed;
};

}  // namespace ld
