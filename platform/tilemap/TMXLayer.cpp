#include "platform/tilemap/TMXLayer.h"

#include <cmath>

namespace ld {

RefPtr<TMXLayer> TMXLayer::create(std::shared_ptr<const TmxMapInfo> map, size_t layerIndex) {
    if (!map || layerIndex >= map->layers.size()) {
        return nullptr;
    }
    RefPtr<TMXLayer> layer(new TMXLayer);
    layer->m_map = std::move(map);
    layer->m_index = layerIndex;
    const TmxLayer& d = layer->data();
    const TmxMapInfo& info = *layer->m_map;
    layer->setName(d.name);
    layer->setContentSize({static_cast<float>(d.width) * info.tileWidth,
                           static_cast<float>(d.height) * info.tileHeight});
    // Tiled offsets point down; ours point up.
    layer->setPosition(d.offset.x, -d.offset.y);
    layer->setVisible(d.visible);
    layer->setOpacity(static_cast<uint8_t>(std::lround(d.opacity * 255.0f)));
    return layer;
}

Size TMXLayer::getMapTileSize() const {
    return {static_cast<float>(m_map->tileWidth), static_cast<float>(m_map->tileHeight)};
}

uint32_t TMXLayer::getTileGIDAt(int column, int row, uint32_t* flags) const {
    uint32_t raw = data().rawGidAt(column, row);
    if (flags) {
        *flags = raw & kTmxFlipMask;
    }
    return raw & ~kTmxFlipMask;
}

Node* TMXLayer::getTileAt(int column, int row) {
    const TmxLayer& d = data();
    uint32_t gid = d.gidAt(column, row);
    if (gid == 0) {
        return nullptr;
    }
    if (m_cells.empty()) {
        m_cells.resize(d.tiles.size());
    }
    RefPtr<Node>& cell = m_cells[static_cast<size_t>(row) * d.width + column];
    if (!cell) {
        const TmxMapInfo& info = *m_map;
        Size size(static_cast<float>(info.tileWidth), static_cast<float>(info.tileHeight));
        if (const TmxTileset* ts = info.tilesetForGid(gid)) {
            size = {static_cast<float>(ts->tileWidth), static_cast<float>(ts->tileHeight)};
        }
        cell = Node::create();
        cell->setAnchorPoint({0, 0});
        cell->setContentSize(size);
        cell->setPosition(static_cast<float>(column) * info.tileWidth,
                          static_cast<float>(d.height - 1 - row) * info.tileHeight);
    }
    return cell.get();
}

const std::vector<int>& TMXLayer::tileColumnsInRow(int row) const {
    static const std::vector<int> none;
    const TmxLayer& d = data();
    if (row < 0 || row >= d.height) {
        return none;
    }
    if (m_rowColumns.empty()) {
        m_rowColumns.resize(static_cast<size_t>(d.height));
        for (int r = 0; r < d.height; ++r) {
            for (int c = 0; c < d.width; ++c) {
                if (getTileGIDAt(c, r) != 0) {
                    m_rowColumns[static_cast<size_t>(r)].push_back(c);
                }
            }
        }
    }
    return m_rowColumns[static_cast<size_t>(row)];
}

bool TMXLayer::isTileShown(int column, int row) const {
    const TmxLayer& d = data();
    if (d.gidAt(column, row) == 0) {
        return false;
    }
    return !hiddenAt(static_cast<size_t>(row) * d.width + column);
}

}  // namespace ld
