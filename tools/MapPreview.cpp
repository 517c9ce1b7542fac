#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tools/Command.h"
#include "tools/MapPreviewScene.h"

namespace tool {
namespace {

constexpr const char* kUsage = "ID --screenshot FILE [--x PX] [--resources DIR]";

int usage(const std::string& why) {
    std::fprintf(stderr, "map preview: %s\nusage: lantern-tool map preview %s\n", why.c_str(),
                 kUsage);
    return 2;
}

int runPreview(const std::vector<std::string>& args) {
    ToolOptions o = ToolOptions::parse(args, {"--screenshot", "--x", "--resources"});
    if (!o.error.empty()) {
        return usage(o.error);
    }
    if (o.positional.size() != 1) {
        return usage("give one map id");
    }
    if (!o.has("--screenshot")) {
        return usage("--screenshot FILE is needed");
    }
    ToolOptions idOption = ToolOptions::parse({"--id", o.positional[0]}, {"--id"});
    std::optional<int> id = idOption.number("--id", 0, 0, 99999999);
    std::optional<int> x = o.number("--x", 0, 0, 1 << 30);
    if (!id) {
        return usage("map id " + o.positional[0] + " is not a whole number");
    }
    if (!x) {
        return usage(o.error);
    }
    useResources(o);
    // Engine messages (a broken map's line, say) are kept; our own message says what failed.
    std::string error;
    ld::RefPtr<ld::Node> scene = buildMapPreview(*id, *x, error);
    if (!scene || !saveScreenshot(scene.get(), o.get("--screenshot"), 800, 480, error)) {
        std::fprintf(stderr, "map preview: %s\n", error.c_str());
        return 1;
    }
    std::printf("map %d at camera x %d: %s\n", *id, *x, o.get("--screenshot").c_str());
    return 0;
}

const Registration kPreview{
    {"map", "preview", kUsage,
     "draws map ID with its objects over its background at camera x PX (default 0) into a "
     "800 x 480 PNG",
     runPreview}};

}  // namespace
}  // namespace tool
