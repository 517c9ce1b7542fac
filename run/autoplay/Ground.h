#pragma once

#include <cstdint>
#include <vector>

namespace ld {
class TMXLayer;
class TMXTiledMap;
}  // namespace ld

/// The tiles of the map on screen as the runner's and the bullets' probes meet them, read
/// from the map without touching it. Kept per map: the grid is read once when the map
/// changes; only the sky platforms, which a sprint reveals, are looked up as they are now.
class Ground {
public:
    enum Probe { kBody, kForward, kShot };

    /// Follows the map the run shows (the same map keeps its grid).
    void follow(ld::TMXTiledMap* map, int mapId);
    /// Forgets the map (a new run may put another map at the same address).
    void forget() { m_map = nullptr; }

    /// What the game's probe answers for the tile at (tileX, tileY), counted from the bottom.
    [[nodiscard]] bool solid(int tileX, int tileY, Probe probe) const;
    /// The same for a point in world pixels, divided as the game divides it.
    [[nodiscard]] bool solidAt(int x, int y, Probe probe) const {
        return solid(x / 24, y / 24, probe);
    }

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] const ld::TMXTiledMap* map() const { return m_map; }

private:
    enum Cell : uint8_t { kSolid = 1, kFloor = 2, kSky = 4 };

    const ld::TMXTiledMap* m_map = nullptr;
    const ld::TMXLayer* m_sky = nullptr;
    bool m_award = false;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_cells;  // column-major, row 0 at the bottom
};
