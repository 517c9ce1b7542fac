#pragma once

#include <string>

#include "platform/core/Result.h"
#include "tools/MapsModel.h"

namespace tool {

/// Reads a built map through the game's own TMX reader and tile-map node, so the checker
/// judges exactly what the game will load.
ld::Result<MapsModel> readTmxModel(const std::string& path);

}  // namespace tool
