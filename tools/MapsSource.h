#pragma once

#include <string>

#include "platform/core/Result.h"
#include "tools/MapsLegend.h"
#include "tools/MapsModel.h"

namespace tool {

/// Everything a map source needs besides itself: the shared tileset and legend.
struct MapsKit {
    MapsTileset tileset;
    MapsLegend legend;
};

/// Reads tileset.txt and legend.txt from a source folder.
ld::Result<MapsKit> loadMapsKit(const std::string& sourceDir);

/// Turns one map source (header lines, then blocks of 20 grid rows that join left to
/// right) into the tool's model, choosing tile variants from each cell's neighbours.
ld::Result<MapsModel> parseMapSource(const std::string& text, const std::string& file,
                                     const MapsKit& kit);

/// Reads a whole file; false when it cannot be read.
bool readFile(const std::string& path, std::string& out);

}  // namespace tool
