#include <algorithm>
#include <cstdio>

#include "tools/AssetStep.h"
#include "tools/Command.h"

namespace tool {

std::vector<AssetStep>& assetSteps() {
    static std::vector<AssetStep> steps;
    return steps;
}

namespace {

// lantern-tool assets build [--source DIR] [--out DIR] [STEP...]
int buildAssets(const std::vector<std::string>& args) {
    std::string source = LD_SOURCE_ROOT;
    std::string out = LD_SOURCE_ROOT "/Resources";
    std::vector<std::string> wanted;
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--source" || args[i] == "--out") && i + 1 < args.size()) {
            (args[i] == "--source" ? source : out) = args[i + 1];
            ++i;
        } else {
            wanted.push_back(args[i]);
        }
    }
    auto steps = assetSteps();
    std::sort(steps.begin(), steps.end(),
              [](const AssetStep& a, const AssetStep& b) { return a.name < b.name; });
    for (const std::string& w : wanted) {
        if (std::none_of(steps.begin(), steps.end(),
                         [&](const AssetStep& s) { return s.name == w; })) {
            std::fprintf(stderr, "assets build: no step named '%s'\n", w.c_str());
            return 2;
        }
    }
    for (const AssetStep& s : steps) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), s.name) == wanted.end()) {
            continue;
        }
        std::fprintf(stderr, "assets build: %s\n", s.name.c_str());
        if (int rc = s.run(source, out); rc != 0) {
            std::fprintf(stderr, "assets build: step '%s' failed\n", s.name.c_str());
            return rc;
        }
    }
    return 0;
}

const Registration kBuild{{"assets", "build", "[--source DIR] [--out DIR] [STEP...]",
                           "regenerate Resources/ from assets/ (all steps, or the named ones)",
                           buildAssets}};

}  // namespace
}  // namespace tool
