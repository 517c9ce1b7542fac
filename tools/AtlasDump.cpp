/*
 * Prints one sprite atlas as a single JSON object: its format, its texture file and a map from
 * frame name to the frame's numbers. The text is built whole in the writer and put out at the end,
 * so a file that cannot be read leaves standard output empty. The exit code is 2 for wrong usage
 * and 1 for a failed read.
 */
#include <cstdio>
#include <filesystem>

#include "app/JsonWriter.h"
#include "platform/sprite/SpriteAtlas.h"
#include "tools/Command.h"

namespace tool {
namespace {

int atlasDump(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: lantern-tool atlas dump FILE\n");
        return 2;
    }
    auto atlas = ld::SpriteAtlas::readFile(args[0]);
    if (!atlas.ok()) {
        std::fprintf(stderr, "%s\n", atlas.error().text().c_str());
        return 1;
    }
    // Without a name in the metadata the game takes the plist's own name ending in ".png".
    std::string texture = atlas->textureName.empty()
                              ? std::filesystem::path(args[0]).stem().string() + ".png"
                              : atlas->textureName;
    ld::JsonWriter json;
    json.beginObject();
    json.key("format");
    json.value(atlas->format);
    json.key("texture");
    // For art/hero.plist without a texture name this is hero.png, as stem() drops both the folder
    // and the last extension.
    json.value(texture);
    json.key("frames");
    json.beginObject();
    for (const ld::AtlasFrame& f : atlas->frames) {
        json.key(f.name);
        json.beginObject();
        // The array fixes the order of the keys. The 0.0f for rotated just holds its place between
        // h and offsetX; the loop below writes the frame's bool instead.
        const std::pair<const char*, float> numbers[] = {
            {"x", f.rect.origin.x},
            {"y", f.rect.origin.y},
            {"w", f.rect.size.width},
            {"h", f.rect.size.height},
            {"rotated", 0.0f},
            {"offsetX", f.offset.x},
            {"offsetY", f.offset.y},
            {"sourceW", f.sourceSize.width},
            {"sourceH", f.sourceSize.height},
        };
        for (const auto& [name, number] : numbers) {
            json.key(name);
            // Compared as text, since == on two const char* would compare addresses.
            if (std::string_view(name) == "rotated") {
                json.value(f.rotated);
            } else {
                json.value(number);
            }
        }
        json.endObject();
    }
    json.endObject();
    json.endObject();
    std::fputs(json.text().c_str(), stdout);
    return 0;
}

const Registration registration({"atlas", "dump", "FILE",
                                 "print a sprite atlas (cocos2d plist, formats 0 to 3) as JSON",
                                 atlasDump});

}  // namespace
}  // namespace tool
