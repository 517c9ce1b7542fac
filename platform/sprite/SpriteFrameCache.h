#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/core/Ref.h"
#include "platform/sprite/SpriteFrame.h"

namespace ld {

/// Sprite frames by name, filled from atlases ("cocos2d" plist formats 0 to 3).
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Loads the frames of an atlas plist (a game name). The texture is textureName when one
    /// is given (a game name), else the one the metadata names relative to the plist, else
    /// the plist's name ending in ".png". A broken atlas or a missing picture is reported
    /// once through Log and adds nothing; frames outside the texture are reported and left
    /// out. Loading an atlas again does nothing.
    [[nodiscard]] bool addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureName = {});
    [[nodiscard]] bool isSpriteFramesWithFileLoaded(const std::string& plist) const {
        return m_loadedFiles.count(plist) > 0;
    }
    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);

    /// The frame of that name; a missing one is reported once through Log and yields null.
    [[nodiscard]] RefPtr<SpriteFrame> getSpriteFrameByName(const std::string& name);
    /// Whether a frame of that name is cached; reports nothing.
    [[nodiscard]] bool hasSpriteFrame(const std::string& name) const {
        return m_frames.count(name) > 0;
    }
    /// Drops every frame and forgets loaded atlases and reported names.
    void removeSpriteFrames();
    [[nodiscard]] size_t size() const { return m_frames.size(); }

    /// The game name of an atlas's texture: relative to the plist's folder, or the plist's
    /// name ending in ".png" when the atlas names none. Empty when the name would leave the
    /// resource root.
    [[nodiscard]] static std::string textureNameFor(const std::string& plist,
                                                    const std::string& named);

private:
    SpriteFrameCache() = default;
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::set<std::string> m_loadedFiles;
    std::set<std::string> m_reported;
};

}  // namespace ld
