#include <cstdio>
#include <string>
#include <vector>

#include "platform/render/Label.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "tools/Command.h"
#include "tools/MapPreviewScene.h"

namespace tool {
namespace {

using ld::RefPtr;

constexpr const char* kSampleScreenUsage =
    "--screenshot FILE [--map ID] [--x PX] [--role 1|2|3] [--resources DIR]";
// Early in level 1: an enemy ahead of the runner, bonus coins and an ingot in view.
constexpr int kMap = 1;
constexpr int kCameraX = 200;
// The camera keeps this far behind the runner.
constexpr int kFollowOffset = 144;

int sampleScreenUsage(const std::string& why) {
    std::fprintf(stderr, "assets sample: %s\nusage: lantern-tool assets sample %s\n", why.c_str(),
                 kSampleScreenUsage);
    return 2;
}

// The top of the highest solid tile or floor under a map x: where a runner stands.
int groundTop(const ld::TMXTiledMap& map, int x) {
    const ld::TMXLayer* terrain = map.getLayer("map");
    if (!terrain) {
        return 0;
    }
    const int column = x / 24;
    for (int row = 0; row < 20; ++row) {
        const uint32_t gid = terrain->getTileGIDAt(column, row);
        const int64_t key = gid ? map.getPropertiesForGID(gid)["key"].intOr(0) : 0;
        if (key == 1 || key == 2) {
            return (20 - row) * 24;
        }
    }
    return 0;
}

// The red packets a run would have picked up by the time the runner stands at x.
int packetsBehind(const ld::TMXTiledMap& map, int x) {
    const ld::TmxObjectGroup* items = map.getObjectGroup("item");
    int n = 0;
    for (const ld::TmxObject& o : items ? items->records : std::vector<ld::TmxObject>{}) {
        const auto id = o.properties.find("id");
        n += id != o.properties.end() && id->second.intOr(0) == 4 && o.x < x ? 1 : 0;
    }
    return n;
}

// The run's head-up panels: distance and red packets on the scoreBack panel, and the pause
// button, placed as the run screen places them.
bool addHud(ld::Node* root, int distance, int packets, std::string& error) {
    constexpr float kTop = 480;
    for (int panel = 0; panel < 2; ++panel) {
        auto back = ld::Scale9Sprite::create("ui/ui/scoreBack.png", {0, 0, 30, 39}, {12, 0, 8, 0});
        if (!back) {
            error = "missing picture ui/ui/scoreBack.png";
            return false;
        }
        back->setPreferredSize({200, 38});
        back->setAnchorPoint({0, 0});
        back->setPosition(10 + 205.0f * static_cast<float>(panel), kTop - 43);
        root->addChild(back.get());
        float labelX = 10;
        std::string text = "距离 " + std::to_string(distance) + " 米";
        if (panel == 1) {
            auto packet = ld::Sprite::create("item/item_4.png");
            if (!packet) {
                error = "missing picture item/item_4.png";
                return false;
            }
            packet->setAnchorPoint({0, 0.5f});
            packet->setPosition(10, 19);
            back->addChild(packet.get());
            labelX = packet->getContentSize().width + 15;
            text = std::to_string(packets);
        }
        auto label = ld::Label::createWithSystemFont(text, "Arial", 24);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(labelX, 17);
        back->addChild(label.get());
    }
    auto pause = ld::Sprite::create("ui/ui/pause.png");
    if (!pause) {
        error = "missing picture ui/ui/pause.png";
        return false;
    }
    pause->setPosition(800 - 100 + 60, kTop - 30);
    root->addChild(pause.get());
    return true;
}

int runSample(const std::vector<std::string>& args) {
    ToolOptions o =
        ToolOptions::parse(args, {"--screenshot", "--map", "--x", "--role", "--resources"});
    if (!o.error.empty()) {
        return sampleScreenUsage(o.error);
    }
    if (!o.positional.empty()) {
        return sampleScreenUsage("unexpected " + o.positional[0]);
    }
    if (!o.has("--screenshot")) {
        return sampleScreenUsage("--screenshot FILE is needed");
    }
    std::optional<int> id = o.number("--map", kMap, 0, 99999999);
    std::optional<int> x = o.number("--x", kCameraX, 0, 1 << 30);
    std::optional<int> role = o.number("--role", 1, 1, 3);
    if (!id || !x || !role) {
        return sampleScreenUsage(o.error);
    }
    useResources(o);

    std::string error;
    MapPreview preview = buildMapPreview(*id, *x, error);
    ld::Node* scene = preview.root.get();
    RefPtr<ld::TMXTiledMap> map = scene ? loadPreviewMap(*id, error) : nullptr;
    if (!scene || !map) {
        std::fprintf(stderr, "assets sample: %s\n", error.c_str());
        return 1;
    }
    const int runnerX = *x + kFollowOffset;
    // Feet on the ground the runner's foot probe (55 px in) stands on.
    const int feet = groundTop(*map, runnerX + 55);

    const std::string r = std::to_string(*role);
    const std::string atlas = "action/role" + r + "/paobu/paobu" + r + ".plist";
    const std::string frame = "paobu" + r + "_3.png";
    RefPtr<ld::Sprite> runner;
    if (ld::SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas)) {
        runner = ld::Sprite::createWithSpriteFrameName(frame);
    }
    if (!runner) {
        std::fprintf(stderr, "assets sample: missing frame %s of %s\n", frame.c_str(),
                     atlas.c_str());
        return 1;
    }
    runner->setAnchorPoint({0, 0});
    runner->setPosition(kFollowOffset, static_cast<float>(feet));
    scene->addChild(runner.get());

    if (!addHud(scene, *x / 48, packetsBehind(*map, runnerX), error) ||
        !saveScreenshot(scene, o.get("--screenshot"), 800, 480, error)) {
        std::fprintf(stderr, "assets sample: %s\n", error.c_str());
        return 1;
    }
    std::printf("role %d on map %d at camera x %d: %s\n", *role, *id, *x,
                o.get("--screenshot").c_str());
    return 0;
}

const Registration kSample{
    {"assets", "sample", kSampleScreenUsage,
     "a sample run screen for review: a role running on map 1 (default) at camera x 200 with "
     "its enemies, items, background and HUD panels, as a 800 x 480 PNG",
     runSample}};

}  // namespace
}  // namespace tool
