#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tool {

/// The interpreter every generator runs under: Debian's, the one python3-pil is installed
/// for (a python3 found earlier on PATH may lack it, or differ in what it writes).
inline constexpr const char* kPython = "/usr/bin/python3";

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
