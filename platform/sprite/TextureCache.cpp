#include "platform/sprite/TextureCache.h"

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/files/FileUtils.h"
#include "platform/text/Catalog.h"

namespace ld {

TextureCache& TextureCache::getInstance() {
    return *Singleton<TextureCache>::get([] { return new TextureCache; });
}

RefPtr<Texture> TextureCache::addImage(const std::string& asked) {
    // Kept under the file it came from, so a change of language finds the other picture.
    const std::string& name = Catalog::getInstance().resourceFor(asked);
    if (auto it = m_textures.find(name); it != m_textures.end()) {
        return it->second;
    }
    if (m_failed.count(name)) {
        return nullptr;
    }
    auto bytes = FileUtils::getInstance().readFile(name);
    auto texture =
        bytes.ok() ? Texture::decode(bytes.value(), name) : Result<RefPtr<Texture>>(bytes.error());
    if (!texture.ok()) {
        m_failed.insert(name);
        Log::warning("picture not loaded: " + texture.error().text());
        return nullptr;
    }
    m_textures[name] = texture.value();
    return texture.value();
}

RefPtr<Texture> TextureCache::inCurrentLanguage(const RefPtr<Texture>& shown) {
    if (!shown) {
        return shown;
    }
    auto it = m_textures.find(shown->name());
    if (it == m_textures.end() || it->second != shown) {
        return shown;
    }
    RefPtr<Texture> now = addImage(std::string(Catalog::gameName(shown->name())));
    return now ? now : shown;
}

RefPtr<Texture> TextureCache::getTextureForKey(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::addTexture(const std::string& name, RefPtr<Texture> texture) {
    if (texture) {
        m_textures[name] = std::move(texture);
        m_failed.erase(name);
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    m_textures.erase(name);
    m_failed.erase(name);
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
    m_failed.clear();
}

}  // namespace ld
