#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/formats/TmxMap.h"
#include "platform/scene/Node.h"

namespace ld {

/// One tile layer of a TMXTiledMap. Its origin is the map's bottom-left corner, y up.
///
/// Cells are addressed (column, row) with row 0 at the top, as in the file. A cell's sprite
/// node is made on first request and then kept; the layer holds these nodes itself (they are
/// not children), so the layer's child list stays short. A cell is drawn when its id is not
/// 0 and its node, if one was made, is visible.
class TMXLayer : public Node {
public:
    static RefPtr<TMXLayer> create(std::shared_ptr<const TmxMapInfo> map, size_t layerIndex);

    [[nodiscard]] const std::string& getLayerName() const { return data().name; }
    /// In tiles.
    [[nodiscard]] Size getLayerSize() const {
        return {static_cast<float>(data().width), static_cast<float>(data().height)};
    }
    [[nodiscard]] Size getMapTileSize() const;
    [[nodiscard]] const ValueMap& getProperties() const { return data().properties; }

    /// The tile id at the cell without its flip bits (0 when empty or outside); the flip
    /// bits go to `flags` when given.
    [[nodiscard]] uint32_t getTileGIDAt(int column, int row, uint32_t* flags = nullptr) const;
    /// The cell's sprite node, made on first request: at the cell's bottom-left corner in the
    /// layer's space, anchor (0, 0), sized as its tileset's tiles. Null for an empty cell or
    /// one outside the layer.
    [[nodiscard]] Node* getTileAt(int column, int row);
    /// Whether the cell has a tile and its sprite is not hidden.
    [[nodiscard]] bool isTileShown(int column, int row) const;

    /// The columns of the row's cells that hold a tile, left to right (empty outside the
    /// layer): a scan of a sparse layer visits only these. Made on first request.
    [[nodiscard]] const std::vector<int>& tileColumnsInRow(int row) const;

    /// Calls fn(column, row, gid, flipBits) for every shown cell with column in
    /// [firstColumn, endColumn) and row in [firstRow, endRow), clipped to the layer, row by
    /// row from the top. For drawing only what is on screen.
    template <class Fn>
    void forEachShownTile(int firstColumn, int firstRow, int endColumn, int endRow, Fn&& fn) const {
        const TmxLayer& d = data();
        firstColumn = firstColumn < 0 ? 0 : firstColumn;
        firstRow = firstRow < 0 ? 0 : firstRow;
        endColumn = endColumn > d.width ? d.width : endColumn;
        endRow = endRow > d.height ? d.height : endRow;
        for (int r = firstRow; r < endRow; ++r) {
            for (int c = firstColumn; c < endColumn; ++c) {
                size_t i = static_cast<size_t>(r) * d.width + c;
                uint32_t raw = d.tiles[i];
                if ((raw & ~kTmxFlipMask) != 0 && !hiddenAt(i)) {
                    fn(c, r, raw & ~kTmxFlipMask, raw & kTmxFlipMask);
                }
            }
        }
    }

    /// The parsed layer: ids with flip bits, row by row from the top.
    [[nodiscard]] const TmxLayer& data() const { return m_map->layers[m_index]; }
    [[nodiscard]] const TmxMapInfo& mapInfo() const { return *m_map; }

protected:
    TMXLayer() = default;

private:
    bool hiddenAt(size_t i) const {
        return !m_cells.empty() && m_cells[i] && !m_cells[i]->isVisible();
    }

    std::shared_ptr<const TmxMapInfo> m_map;
    size_t m_index = 0;
    // Sized to the layer on the first getTileAt; empty until then.
    std::vector<RefPtr<Node>> m_cells;
    // tileColumnsInRow's index, one list a row; empty until asked.
    mutable std::vector<std::vector<int>> m_rowColumns;
};

}  // namespace ld
