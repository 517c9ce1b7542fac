#include "world/CustomMap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/tilemap/TMXTiledMap.h"
#include "world/GameCamera.h"
#include "world/MapShape.h"
#include "world/RunHooks.h"

namespace {

constexpr int kKeySolid = 1;
constexpr int kKeyFloor = 2;
constexpr int kKeyPlatform = 10;

constexpr int kKeyUnknown = -1;

bool isHidden(ld::Node* tile) {
    return tile && !tile->isVisible();
}

void showIfHidden(ld::TMXLayer* layer, int column, int row) {
    ld::Node* tile = layer->getTileAt(column, row);
    if (isHidden(tile)) {
        tile->setVisible(true);
    }
}

}  // namespace

void CustomMap::resolveMap() {
    m_resolvedFor = ld::RefPtr<ld::TMXTiledMap>(currentMap);
    m_terrain = currentMap ? currentMap->getLayer("map") : nullptr;
    m_sky = currentMap ? currentMap->getLayer("map2") : nullptr;
    m_keys.assign(m_keys.size(), kKeyUnknown);
}

int CustomMap::tileKey(uint32_t gid) {
    if (gid >= m_keys.size()) {
        m_keys.resize(gid + 1, kKeyUnknown);
    }
    int& key = m_keys[gid];
    if (key == kKeyUnknown) {
        key = static_cast<int>(currentMap->getPropertiesForGID(gid)["key"].intOr(0));
    }
    return key;
}

ld::RefPtr<CustomMap> CustomMap::create() {
    ld::RefPtr<CustomMap> m(new CustomMap);
    return m->init() ? m : nullptr;
}

std::string CustomMap::mapFileName(int id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "map/%05d.tmx", id);
    return buf;
}

ld::RefPtr<ld::TMXTiledMap> CustomMap::createMapByMapId(int id) {
    // A map the game's rules refuse is left out as a missing one is; the log names why.
    auto loaded = MapShape::loadPlayable(id);
    if (!loaded) {
        return nullptr;
    }
    ld::RefPtr<ld::TMXTiledMap> map = loaded.value();
    map->setAnchorPoint({0, 0});
    map->setPosition(0, 0);
    removeAllMpaCell(map.get());
    return map;
}

void CustomMap::setGameCamera() {
    resolveMap();
    if (!currentMap) {
        return;
    }
    ld::Size tiles = currentMap->getMapSize();
    ld::Size tile = currentMap->getTileSize();
    mapWidth = static_cast<int>(tiles.width * tile.width);
    mapHeight = static_cast<int>(tiles.height * tile.height);
    GameCamera::getInstance()->setCamera(mapWidth, mapHeight, 800, 480);
}

void CustomMap::moveMap(int x, int /*y*/) {
    mapX = -x;
    mapY = 0;
    if (currentMap) {
        currentMap->setPosition(static_cast<float>(-x), 0);
    }
    if (mapId != kAwardMapId) {
        showMpaCell();
    }
}

int CustomMap::isCollision(int tileX, int tileY, int probe) {
    if (!currentMap) {
        return 0;
    }
    ld::Size size = currentMap->getMapSize();
    if (tileX < 0 || tileY < 0 || tileX > static_cast<int>(size.width) - 1 ||
        tileY > static_cast<int>(size.height) - 1) {
        return 0;
    }
    // The first column is a wall for every probe.
    if (tileX == 0) {
        return 1;
    }
    int row = kRows - 1 - tileY;
    if (m_resolvedFor.get() != currentMap) {
        resolveMap();
    }
    if (ld::TMXLayer* terrain = m_terrain) {
        if (uint32_t gid = terrain->getTileGIDAt(tileX, row)) {
            int key = tileKey(gid);
            if (key == kKeySolid) {
                // Only the runner's own feet end a boost.
                if (probe == kProbeBody && RunHooks::boostFlag) {
                    *RunHooks::boostFlag = false;
                }
                return 1;
            }
            if (key == kKeyFloor && probe != kProbeForward) {
                return 1;
            }
        }
    }
    if (probe == kProbeForward || probe == kProbeGround) {
        return 0;
    }
    if (mapId == kAwardMapId) {
        return 0;
    }
    if (ld::TMXLayer* sky = m_sky) {
        ld::Node* tile = sky->getTileAt(tileX, row);
        uint32_t gid = sky->getTileGIDAt(tileX, row);
        if (tile && tile->isVisible() && gid != 0 && tileKey(gid) == kKeyPlatform) {
            return 1;
        }
    }
    return 0;
}

void CustomMap::showMpaCell() {
    if (!RunHooks::boostFlag || !*RunHooks::boostFlag || !currentMap) {
        return;
    }
    if (m_resolvedFor.get() != currentMap) {
        resolveMap();
    }
    ld::TMXLayer* sky = m_sky;
    if (!sky) {
        return;
    }
    int columns = static_cast<int>(currentMap->getMapSize().width);
    int c0 = std::abs(mapX) / kTileSize;
    int last = std::min(c0 + 34, columns);
    int first = c0 + 2;
    // Row by row, left to right, as a scan of every cell would: a tile shown by its
    // neighbour's reveal is passed over, so the order decides what is shown.
    for (int r = 0; r <= kRows - 2; ++r) {
        const std::vector<int>& columns = sky->tileColumnsInRow(r);
        for (auto it = std::lower_bound(columns.begin(), columns.end(), first);
             it != columns.end() && *it < last; ++it) {
            int c = *it;
            ld::Node* tile = sky->getTileAt(c, r);
            // Only a newly shown tile starts a scan; a visible one is left alone.
            if (!isHidden(tile)) {
                continue;
            }
            tile->setVisible(true);
            showIfHidden(sky, c, r + 1);
            showAroundPedal(sky, c + 1, r);
        }
    }
}

void CustomMap::showAroundPedal(ld::TMXLayer* layer, int column, int row) {
    int columns = static_cast<int>(layer->getLayerSize().width);
    for (int c = column; c < columns && layer->getTileGIDAt(c, row) != 0; ++c) {
        ld::Node* tile = layer->getTileAt(c, row);
        if (isHidden(tile)) {
            tile->setVisible(true);
            showIfHidden(layer, c, row + 1);
        }
    }
}

void CustomMap::removeAllMpaCell(ld::TMXTiledMap* map) {
    ld::TMXLayer* sky = map ? map->getLayer("map2") : nullptr;
    if (!sky) {
        return;
    }
    ld::Size size = sky->getLayerSize();
    for (int r = 0; r < static_cast<int>(size.height); ++r) {
        for (int c = 0; c < static_cast<int>(size.width); ++c) {
            if (ld::Node* tile = sky->getTileAt(c, r); tile && tile->isVisible()) {
                tile->setVisible(false);
            }
        }
    }
}
