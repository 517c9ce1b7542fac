#pragma once

#include <map>
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Ref.h"
#include "world/Enemy.h"
#include "world/GameItem.h"
#include "world/ObjectWindow.h"
#include "world/RunEvents.h"

class LocalPlayer;

namespace ld {
struct TmxObjectGroup;
}

/// The run's world registry: the enemies and items of the map on screen, built once per map
/// from its object groups and kept for the run, stepped once a frame with the runner and the
/// projectiles, and the four collision passes between them. It calls nothing above it: what
/// the scene, the HUD and the driver must act on is posted to events(), which the driver
/// takes after the step. One exists per run, published in defineLogicManager while it lives.
class LogicManager {
public:
    using Enemies = std::vector<ld::RefPtr<Enemy>>;
    using Items = std::vector<ld::RefPtr<GameItem>>;

    static constexpr int kMagnetReach = 399;

    /// Valid only while a run exists; null otherwise.
    static inline LogicManager* defineLogicManager = nullptr;

    /// The projectile pools and the runner, put on the map's object layer.
    LogicManager();
    ~LogicManager();
    LogicManager(const LogicManager&) = delete;
    LogicManager& operator=(const LogicManager&) = delete;

    void update(float dt);
    /// The objects follow the changes of the map since the last step; with placeRunner the
    /// runner is stood on the new map, as the driver's own changes need.
    void followMapChanges(bool placeRunner);
    void chanageGameLevelMap(int newId, int oldId);
    void deleteGameLevelMap(int oldId, int newId);
    void createGameLevelMap(int id);
    void cacheMapObjects(int id);
    [[nodiscard]] static Items createMapItemObject(const ld::TmxObjectGroup* group);
    [[nodiscard]] static Enemies createMapEnemyObject(const ld::TmxObjectGroup* group);
    void mainActorGetItem(GameItem* item, bool byMagnet);
    /// The world's side of a pick-up, done at once because the rest of the step sees it: the
    /// sound, the runner's power-up, the ammunition.
    void applyPickUp(int kind);
    /// A hit (byKey false) costs a firecracker, or kills the runner when none is left; false
    /// then. The firecracker key (true) has already paid.
    bool clearAllMapObject(bool byKey);
    /// At the last revival point of the map behind x, four tiles up, sprinting.
    void restorationMainActor(int x, int y);

    [[nodiscard]] LocalPlayer* getPlayer() const { return m_player.get(); }
    /// What the step did that the run above acts on.
    [[nodiscard]] RunEvents& events() { return m_events; }
    [[nodiscard]] const Enemies& getEnemies() const { return *m_enemies; }
    [[nodiscard]] const Items& getItems() const { return *m_items; }
    [[nodiscard]] const std::map<int, Enemies>& getEnemyCache() const { return m_enemyCache; }
    [[nodiscard]] const std::map<int, Items>& getItemCache() const { return m_itemCache; }
    [[nodiscard]] int getMapsShown() const { return m_mapsShown; }
    /// Enemies and items taking part and on screen now.
    [[nodiscard]] int countLiveEnemies() const;
    [[nodiscard]] int countLiveItems() const;

    void createGameSkill();

private:
    void magnetPull();
    void playerAndItems();
    void playerAndEnemyProjectiles();
    void enemiesAndPlayer();
    void enemiesAndPlayerProjectiles();
    void blastAt(ld::Node* layer, int mapX, int mapY);
    void followLists();
    void showMapObjects(int id, bool placeRunner);
    void reviveIfAsked();
    void scorePopUp(int band, const Enemy* enemy);

    ld::Current<LogicManager*> m_published{defineLogicManager};
    ld::RefPtr<LocalPlayer> m_player;
    // Point into the caches, or at the empty lists when the map has none.
    const Enemies* m_enemies;
    const Items* m_items;
    // What of the lists a frame visits: the objects near the screen, not the whole map.
    ObjectWindow<Enemy> m_enemyWindow;
    ObjectWindow<GameItem> m_itemWindow;
    std::map<int, Enemies> m_enemyCache;
    std::map<int, Items> m_itemCache;
    int m_mapsShown = 0;
    RunEvents m_events;
    static const Enemies kNoEnemies;
    static const Items kNoItems;
};
