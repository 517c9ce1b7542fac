#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/scene/Node.h"
#include "world/CustomMap.h"
#include "world/MapBackLayer.h"

namespace ld {
class TMXTiledMap;
}

/// The map of a whole run: its display layers, the cache of every tile map the run may show,
/// which map follows which (one level map, or five endless maps in a cycle, plus the award
/// map), the background set of each map and the level reports.
class GameMap : public CustomMap {
public:
    static constexpr int kEndlessSlots = 5;
    /// The last 34 columns of an endless map are never reached: the next one starts there.
    static constexpr int kSwitchMargin = 816;

    /// Published by the run scene while it lives.
    static inline GameMap* DefaultInstance = nullptr;

    static ld::RefPtr<GameMap> create();
    ~GameMap() override;
    bool init() override;

    /// Puts the background and the layers' root into node (nothing when null), taking them out
    /// of any previous container.
    void setDisplayContainer(ld::Node* node);
    void addMap(ld::Node* node);
    void addMapObject(ld::Node* node);
    void addMapEffect(ld::Node* node);
    void addTextEffect(ld::Node* node);
    void moveChildTop(ld::Node* node);
    /// Offsets the layers' root; (0, 0) is rest. The map shake uses it.
    void setMapLayerRootPoint(int x, int y);

    /// The first map of a run: fills the cache when id is not in it, then shows id.
    virtual void showMap(int id);
    /// The cached map, or null with the message box "GameMap::findMapById".
    virtual ld::TMXTiledMap* findMapById(int id);
    /// Leaves oldId and shows newId; the change waits in takeMapChanges for the run.
    virtual void chanageGameMap(int newId, int oldId);
    virtual void createGameMap(int id);
    virtual void deleteGameMap(int oldId);

    /// Loads every map the run may show: the level's (or the five endless draws) and 101.
    void cacheMap(int id);
    /// Draws the five endless maps by star. False, with a message naming the level table and
    /// the slot, when the table holds no level for a slot.
    bool randomMapLevel();

    /// The per-move step: backgrounds, the map following the camera, the endless switch.
    void moveMap(int cameraX, int cameraY) override;

    /// A map change: the id shown and the id left.
    struct MapChange {
        int newId;
        int oldId;
    };
    /// The changes made since the last call, oldest first: the run's registry follows them
    /// with its objects after the step that made them.
    [[nodiscard]] std::vector<MapChange> takeMapChanges();
    /// Changes made so far: a mover compares it across a move to see that it arrived on a
    /// new map.
    [[nodiscard]] int getChangeCount() const { return m_changeCount; }

    void startConvertBack(int direction, float durationMs);
    [[nodiscard]] bool getIsAwardLeveConvert() const;

    [[nodiscard]] MapBackLayer* getBackLayer() const { return m_back.get(); }
    [[nodiscard]] ld::Node* getRoot() const { return m_root.get(); }
    [[nodiscard]] ld::Node* getMapLayer() const { return m_mapLayer.get(); }
    [[nodiscard]] ld::Node* getObjectLayer() const { return m_objectLayer.get(); }
    [[nodiscard]] ld::Node* getEffectLayer() const { return m_effectLayer.get(); }
    [[nodiscard]] ld::Node* getTextLayer() const { return m_textLayer.get(); }
    [[nodiscard]] ld::Node* getDisplayContainer() const { return m_container; }
    [[nodiscard]] const std::map<int, ld::RefPtr<ld::TMXTiledMap>>& getMapCache() const {
        return m_cache;
    }
    /// Endless mode: the camera x at which the next map is shown; 0 otherwise.
    [[nodiscard]] int getSwitchPoint() const { return m_switchPoint; }
    [[nodiscard]] int getSavedBack() const { return m_savedBack; }
    /// The background set of a campaign map.
    [[nodiscard]] static int backSetOf(int mapId) { return mapId / 11 + 1; }

protected:
    GameMap() = default;

private:
    void showBackground(int id);

    ld::Node* m_container = nullptr;
    ld::RefPtr<MapBackLayer> m_back;
    ld::RefPtr<ld::Node> m_root;
    ld::RefPtr<ld::Node> m_mapLayer;
    ld::RefPtr<ld::Node> m_objectLayer;
    ld::RefPtr<ld::Node> m_effectLayer;
    ld::RefPtr<ld::Node> m_textLayer;
    std::map<int, ld::RefPtr<ld::TMXTiledMap>> m_cache;
    int m_switchPoint = 0;
    int m_savedBack = 0;
    // The map being shown by chanageGameMap, so that leaving a map knows whether a cross-fade
    // will take the old background away; -1 outside a change.
    int m_nextId = -1;
    std::vector<MapChange> m_changes;
    int m_changeCount = 0;
};
