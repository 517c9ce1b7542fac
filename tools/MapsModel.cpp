#include "tools/MapsModel.h"

#include <cctype>
#include <filesystem>

namespace tool {

int MapsModel::gid(const std::string& layer, int column, int row) const {
    auto it = layers.find(layer);
    if (it == layers.end() || column < 0 || row < 0 || column >= width || row >= height) {
        return 0;
    }
    size_t at = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
    return at < it->second.size() ? it->second[at] : 0;
}

int MapsModel::key(const std::string& layer, int column, int row) const {
    int g = gid(layer, column, row);
    if (g == 0) {
        return 0;
    }
    auto it = tileKeys.find(g);
    return it == tileKeys.end() ? 0 : it->second;
}

int mapIdFromFileName(const std::string& path) {
    std::string stem = std::filesystem::path(path).stem().string();
    if (stem.empty() || stem.size() > 9) {
        return -1;
    }
    for (char c : stem) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            return -1;
        }
    }
    return std::stoi(stem);
}

}  // namespace tool
