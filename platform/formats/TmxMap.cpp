#include "platform/formats/TmxMap.h"

#include <algorithm>

namespace ld {

Rect TmxTileset::tileRect(int localId) const {
    if (columns <= 0 || localId < 0) {
        return {};
    }
    // 64-bit: a hostile tileset can make these products overflow an int.
    int64_t col = localId % columns;
    int64_t row = localId / columns;
    return {static_cast<float>(margin + col * (int64_t{tileWidth} + spacing)),
            static_cast<float>(margin + row * (int64_t{tileHeight} + spacing)),
            static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
}

const TmxLayer* TmxMapInfo::layer(std::string_view name) const {
    for (const TmxLayer& l : layers) {
        if (l.name == name) {
            return &l;
        }
    }
    return nullptr;
}

const TmxObjectGroup* TmxMapInfo::objectGroup(std::string_view name) const {
    for (const TmxObjectGroup& g : objectGroups) {
        if (g.name == name) {
            return &g;
        }
    }
    return nullptr;
}

const TmxTileset* TmxMapInfo::tilesetForGid(uint32_t gid) const {
    gid &= ~kTmxFlipMask;
    if (gid == 0) {
        return nullptr;
    }
    auto it = std::upper_bound(tilesets.begin(), tilesets.end(), gid,
                               [](uint32_t g, const TmxTileset& t) { return g < t.firstGid; });
    return it == tilesets.begin() ? nullptr : &*(it - 1);
}

const Value& TmxMapInfo::propertiesForGid(uint32_t gid) const {
    static const Value none;
    auto it = gidProperties.find(gid & ~kTmxFlipMask);
    return it == gidProperties.end() ? none : it->second;
}

}  // namespace ld
