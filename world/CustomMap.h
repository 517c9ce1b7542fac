#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Node.h"
#include "platform/tilemap/TMXTiledMap.h"

/// Probe kinds of CustomMap::isCollision.
enum CollisionProbe {
    kProbeBody = 0,        // ground under the runner's feet
    kProbeProjectile = 1,  // bullets and bombs: answers like the body probe, leaves the boost
    kProbeForward = 2,     // the wall in front of the runner
    kProbeGround = 3,      // the shadow's search for ground; no side effects
};

/// One tile map of a level on screen: answers the tile probes and reveals the hidden sky
/// platforms while the runner is boosted.
class CustomMap : public ld::Node {
public:
    static constexpr int kTileSize = 24;
    static constexpr int kRows = 20;
    static constexpr int kAwardMapId = 101;

    static ld::RefPtr<CustomMap> create();

    /// "map/" + the id padded to five digits + ".tmx"; longer ids unpadded.
    [[nodiscard]] static std::string mapFileName(int id);
    /// Loads a map (not shown yet) with its sky platforms hidden; null when it cannot be
    /// loaded or breaks the rules of MapShape. The caller keeps the reference.
    [[nodiscard]] ld::RefPtr<ld::TMXTiledMap> createMapByMapId(int id);
    /// Sizes the camera to the current map.
    void setGameCamera();
    virtual void moveMap(int x, int y);
    /// 1 when the tile at (tileX, tileY), counted from the bottom, stops the probe; else 0.
    int isCollision(int tileX, int tileY, int probe);
    void showMpaCell();
    void showAroundPedal(ld::TMXLayer* layer, int column, int row);
    void removeAllMpaCell(ld::TMXTiledMap* map);

    [[nodiscard]] int getMapId() const { return mapId; }
    [[nodiscard]] ld::TMXTiledMap* getCurrentMap() const { return currentMap; }
    [[nodiscard]] int getMapX() const { return mapX; }
    [[nodiscard]] int getMapY() const { return mapY; }
    [[nodiscard]] int getMapWidth() const { return mapWidth; }

    /// Not owned: the map cache holds the reference.
    ld::TMXTiledMap* currentMap = nullptr;
    int mapId = 0;
    int mapX = 0;
    int mapY = 0;
    int mapWidth = 0;
    int mapHeight = 0;

protected:
    CustomMap() = default;

private:
    // The probes' layers and tile keys, looked up by name once a map rather than per probe.
    void resolveMap();
    int tileKey(uint32_t gid);

    // Held, so that a map made later at the same address cannot pass for it.
    ld::RefPtr<ld::TMXTiledMap> m_resolvedFor;
    ld::TMXLayer* m_terrain = nullptr;
    ld::TMXLayer* m_sky = nullptr;
    // By gid, filled as gids are met; kKeyUnknown until then.
    std::vector<int> m_keys;
};
