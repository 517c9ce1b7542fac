/*
 * Feeds arbitrary bytes to the sprite atlas parser and, when they parse, resolves the texture name
 * and reads each frame's name and width.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/sprite/SpriteAtlas.h"
#include "platform/sprite/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto atlas = ld::SpriteAtlas::parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                        "fuzz.plist");
    if (atlas.ok()) {
        size_t n =
            ld::SpriteFrameCache::textureNameFor("atlas/fuzz.plist", atlas->textureName).size();
        for (const ld::AtlasFrame& f : atlas->frames) {
            n += f.name.size() + static_cast<size_t>(f.rect.size.width >= 0);
        }
        // The volatile store keeps the compiler from dropping the reads above.
        volatile size_t sink = n;
        (void)sink;
    }
    return 0;
}
