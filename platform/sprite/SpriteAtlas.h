#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Result.h"
#include "platform/formats/Value.h"

namespace ld {

/// One frame of an atlas as the file describes it.
struct AtlasFrame {
    std::string name;
    /// The frame's place in the texture before rotation: when rotated, the pixels occupy a
    /// rect.size.height × rect.size.width area at rect.origin (turned 90° clockwise).
    Rect rect;
    bool rotated = false;
    /// Offset of the trimmed frame's centre from the untrimmed picture's centre, as stored.
    Vec2 offset;
    /// Size of the picture before trimming.
    Size sourceSize;
};

/// A sprite atlas in the common "cocos2d" property-list format (formats 0 to 3), without its
/// texture. SpriteFrameCache turns it into frames; tools dump it.
struct SpriteAtlas {
    int format = 0;
    /// The texture named by the metadata ("realTextureFileName", else "textureFileName"),
    /// relative to the plist; empty when the file names none.
    std::string textureName;
    /// Frames sorted by name; format 3 aliases appear as frames of their own.
    std::vector<AtlasFrame> frames;

    /// Reads an atlas from a parsed plist; file is used in messages.
    [[nodiscard]] static Result<SpriteAtlas> fromValue(const Value& root, const std::string& file);
    /// Parses plist text and reads the atlas from it.
    [[nodiscard]] static Result<SpriteAtlas> parse(std::string_view data, const std::string& file);
    [[nodiscard]] static Result<SpriteAtlas> readFile(const std::filesystem::path& path);
};

}  // namespace ld
