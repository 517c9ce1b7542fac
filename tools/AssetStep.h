#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tool {

/// One step of `lantern-tool assets build` ("art", "sounds", ...). Each step turns its sources
/// under assets/ into files under an output Resources/ folder and registers itself with a
/// static AssetStepRegistration in its own .cpp.
struct AssetStep {
    std::string name;
    std::string summary;
    // (source root holding assets/, output resource root) -> exit code
    std::function<int(const std::string& sourceRoot, const std::string& resourceRoot)> run;
};

std::vector<AssetStep>& assetSteps();

struct AssetStepRegistration {
    explicit AssetStepRegistration(AssetStep s) { assetSteps().push_back(std::move(s)); }
};

}  // namespace tool
