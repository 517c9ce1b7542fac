#pragma once

#include <string>

#include "tools/MapsLegend.h"
#include "tools/MapsModel.h"

namespace tool {

/// The map as Tiled writes it: orthogonal, CSV data, the tileset embedded with each tile's
/// "key", and one rectangle object per enemy, item and revive point carrying an "id"
/// property. The text depends only on its inputs, so rebuilding gives the same bytes.
std::string writeTmx(const MapsModel& map, const MapsTileset& tileset);

}  // namespace tool
