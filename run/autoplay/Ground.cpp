#include "run/autoplay/Ground.h"

#include "platform/tilemap/TMXTiledMap.h"
#include "world/CustomMap.h"

void Ground::follow(ld::TMXTiledMap* map, int mapId) {
    if (map == m_map) {
        return;
    }
    m_map = map;
    m_sky = nullptr;
    m_award = mapId == CustomMap::kAwardMapId;
    m_width = 0;
    m_height = 0;
    if (!map) {
        return;
    }
    m_width = static_cast<int>(map->getMapSize().width);
    m_height = static_cast<int>(map->getMapSize().height);
    // Grown once to the widest map a run shows, then reused: a map change allocates nothing.
    m_cells.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
    const ld::TMXLayer* terrain = map->getLayer("map");
    m_sky = map->getLayer("map2");
    for (int c = 0; c < m_width; ++c) {
        for (int ty = 0; ty < m_height; ++ty) {
            int row = m_height - 1 - ty;
            uint8_t cell = 0;
            if (uint32_t gid = terrain ? terrain->getTileGIDAt(c, row) : 0) {
                int64_t key = map->getPropertiesForGID(gid)["key"].intOr(0);
                cell |= key == 1 ? kSolid : key == 2 ? kFloor : 0;
            }
            if (uint32_t gid = m_sky ? m_sky->getTileGIDAt(c, row) : 0) {
                cell |= map->getPropertiesForGID(gid)["key"].intOr(0) == 10 ? kSky : 0;
            }
            m_cells[static_cast<size_t>(c * m_height + ty)] = cell;
        }
    }
}

bool Ground::solid(int tileX, int tileY, Probe probe) const {
    if (tileX < 0 || tileY < 0 || tileX >= m_width || tileY >= m_height) {
        return false;
    }
    // The first column is a wall for every probe.
    if (tileX == 0) {
        return true;
    }
    uint8_t cell = m_cells[static_cast<size_t>(tileX * m_height + tileY)];
    if (cell & kSolid) {
        return true;
    }
    if (probe == kForward) {
        return false;
    }
    if (cell & kFloor) {
        return true;
    }
    // A sky platform stops feet and shots only while a sprint has shown it.
    return (cell & kSky) && !m_award && m_sky->isTileShown(tileX, m_height - 1 - tileY);
}
