#include "platform/sprite/SpriteFrameCache.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/files/FileUtils.h"
#include "platform/formats/PropertyList.h"
#include "platform/sprite/SpriteAtlas.h"
#include "platform/sprite/TextureCache.h"

namespace ld {

SpriteFrameCache& SpriteFrameCache::getInstance() {
    return *Singleton<SpriteFrameCache>::get([] { return new SpriteFrameCache; });
}

std::string SpriteFrameCache::textureNameFor(const std::string& plist, const std::string& named) {
    if (named.empty()) {
        return std::filesystem::path(plist).replace_extension(".png").generic_string();
    }
    auto name = FileUtils::resolveRelative(plist, named);
    return name.ok() ? name.value() : std::string();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureName) {
    if (m_loadedFiles.count(plist)) {
        return true;
    }
    auto report = [&](const std::string& text) {
        if (m_reported.insert("atlas:" + plist).second) {
            Log::warning("atlas not loaded: " + text);
        }
        return false;
    };
    auto value = PropertyList::readResource(plist);
    if (!value.ok()) {
        return report(value.error().text());
    }
    auto atlas = SpriteAtlas::fromValue(value.value(), plist);
    if (!atlas.ok()) {
        return report(atlas.error().text());
    }
    std::string texName =
        textureName.empty() ? textureNameFor(plist, atlas->textureName) : textureName;
    if (texName.empty()) {
        return report(plist + ": texture name '" + atlas->textureName +
                      "' leaves the resource root");
    }
    RefPtr<Texture> texture = TextureCache::getInstance().addImage(texName);
    if (!texture) {
        return report(plist + ": its picture " + texName + " is missing or broken");
    }
    const float tw = texture->getContentSize().width;
    const float th = texture->getContentSize().height;
    for (const AtlasFrame& f : atlas->frames) {
        float w = f.rotated ? f.rect.size.height : f.rect.size.width;
        float h = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x + w > tw || f.rect.origin.y + h > th) {
            Log::warning(plist + ": frame '" + f.name + "' lies outside its " +
                         std::to_string(int(tw)) + "x" + std::to_string(int(th)) +
                         " picture; left out");
            continue;
        }
        m_frames[f.name] = SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.sourceSize);
    }
    m_loadedFiles.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    if (frame) {
        m_frames[name] = std::move(frame);
    }
}

RefPtr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        return it->second;
    }
    if (m_reported.insert("frame:" + name).second) {
        Log::warning("sprite frame '" + name + "' not found");
    }
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrames() {
    m_frames.clear();
    m_loadedFiles.clear();
    m_reported.clear();
}

}  // namespace ld
