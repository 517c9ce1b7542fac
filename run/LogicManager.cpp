#include "run/LogicManager.h"

#include <cstdlib>
#include <map>
#include <string>

#include "data/Role.h"
#include "platform/core/Assert.h"
#include "platform/formats/TmxMap.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "run/LocalPlayer.h"
#include "world/CustomMap.h"
#include "world/GameCamera.h"
#include "world/GameEffect.h"
#include "world/GameMap.h"
#include "world/GameSounds.h"
#include "world/GlobalFun.h"
#include "world/SkillEffect.h"
#include "world/SkillManage.h"
#include "world/TextEffect.h"

namespace {

constexpr int kTile = CustomMap::kTileSize;
constexpr int kAwardMap = CustomMap::kAwardMapId;

int snap(int v) {
    return v - v % kTile;
}

int objectInt(const ld::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? 0 : static_cast<int>(it->second.intOr(0));
}

bool hits(MapObject* a, MapObject* b) {
    return GlobalFun::GetIsCollisionRect(a->getCollisionRect(), b->getCollisionRect());
}

}  // namespace

const LogicManager::Enemies LogicManager::kNoEnemies;
const LogicManager::Items LogicManager::kNoItems;

LogicManager::LogicManager() : m_enemies(&kNoEnemies), m_items(&kNoItems) {
    m_published.publish(this);
    createGameSkill();
    m_player = LocalPlayer::create();
    // The runner's picture is the game's own; without it there is no run to play.
    LD_ASSERT(m_player);
    m_player->reportTo(&m_events);
    if (GameMap::DefaultInstance) {
        GameMap::DefaultInstance->addMapObject(m_player.get());
    }
}

LogicManager::~LogicManager() {
    m_published.withdraw();
    m_enemies = &kNoEnemies;
    m_items = &kNoItems;
    for (auto& [id, enemies] : m_enemyCache) {
        for (auto& e : enemies) {
            e->disappear();
        }
    }
    for (auto& [id, items] : m_itemCache) {
        for (auto& i : items) {
            i->disappear();
        }
    }
    m_enemyCache.clear();
    m_itemCache.clear();
    if (m_player) {
        m_player->removeFromParent();
        m_player->withdraw();
        m_player = nullptr;
    }
}

void LogicManager::createGameSkill() {
    SkillManage* skills = SkillManage::getInstance();
    skills->createCommomBullet();
    skills->createAdvancedBullet();
    skills->createBomb();
    skills->createEnemyGMissile();
}

void LogicManager::update(float dt) {
    for (const auto& e : m_enemyWindow.toStep(*m_enemies)) {
        if (e->getIsExist()) {
            e->update(dt);
        }
    }
    m_enemyWindow.stepped(*m_enemies);
    LocalPlayer* player = m_player.get();
    if (!player->isDead() && !player->isHeld()) {
        player->advance();
        // The runner has already stood itself on a map it reached; its objects follow here.
        followMapChanges(false);
        reviveIfAsked();
        player->settle();
        reviveIfAsked();
        // The runner has moved the camera since the enemies were placed.
        for (const auto& e : *m_enemies) {
            if (e->getIsAppear()) {
                e->move();
            }
        }
    }
    SkillManage::getInstance()->update(dt);
    for (const auto& i : m_itemWindow.toStep(*m_items)) {
        if (i->getIsExist()) {
            i->update(dt);
        }
    }
    m_itemWindow.stepped(*m_items);
    if (player->hasMagnet()) {
        magnetPull();
    }
    playerAndItems();
    playerAndEnemyProjectiles();
    enemiesAndPlayer();
    enemiesAndPlayerProjectiles();
}

void LogicManager::followMapChanges(bool placeRunner) {
    GameMap* map = GameMap::DefaultInstance;
    if (!map) {
        return;
    }
    for (const GameMap::MapChange& change : map->takeMapChanges()) {
        deleteGameLevelMap(change.oldId, change.newId);
        showMapObjects(change.newId, placeRunner);
    }
}

void LogicManager::reviveIfAsked() {
    if (!m_player->takeRevivalRequest()) {
        return;
    }
    restorationMainActor(m_player->getMapX(), m_player->getMapY());
}

void LogicManager::scorePopUp(int band, const Enemy* enemy) {
    // Where it shows is taken now: a revival later in the step moves the camera.
    m_events.post({RunEvent::Kind::ScoreEarned, band, enemy->getKind(),
                   GameCamera::getInstance()->mapToScreenX(enemy->getMapX()), enemy->getMapY()});
}

void LogicManager::magnetPull() {
    GameCamera* camera = GameCamera::getInstance();
    int playerScreenX = camera->mapToScreenX(m_player->getMapX());
    for (const auto& i : m_itemWindow.attached(*m_items)) {
        if (!i->getIsExist() || !i->getIsAppear() || !GameItem::isMagnetic(i->getKind())) {
            continue;
        }
        if (std::abs(camera->mapToScreenX(i->getMapX()) - playerScreenX) > kMagnetReach) {
            continue;
        }
        mainActorGetItem(i.get(), true);
        i->disappear();
        i->setIsExist(false);
        // Drawn in counts as taken: it does not come back on the same map.
        i->setReappearSign(0);
    }
}

void LogicManager::playerAndItems() {
    for (const auto& i : m_itemWindow.attached(*m_items)) {
        if (!i->getIsExist() || !i->getIsAppear() || !hits(i.get(), m_player.get())) {
            continue;
        }
        mainActorGetItem(i.get(), false);
        i->disappear();
        i->setIsExist(false);
        i->setReappearSign(0);
    }
}

void LogicManager::playerAndEnemyProjectiles() {
    LocalPlayer* player = m_player.get();
    if (player->getSprintKind() > 0 || player->isDead()) {
        return;
    }
    SkillManage* skills = SkillManage::getInstance();
    for (const auto& bomb : skills->getBombs()) {
        if (bomb->isIdle() || !hits(bomb.get(), player)) {
            continue;
        }
        if (player->isInvincible()) {
            break;
        }
        if (!clearAllMapObject(false)) {
            bomb->playSkillHitEffect();
            return;
        }
    }
    for (const auto& missile : skills->getEnemyGMissiles()) {
        if (missile->isIdle() || !hits(missile.get(), player)) {
            continue;
        }
        if (player->isInvincible() || !clearAllMapObject(false)) {
            missile->playSkillHitEffect();
        }
        return;
    }
}

void LogicManager::enemiesAndPlayer() {
    LocalPlayer* player = m_player.get();
    if (player->getSprintKind() > 0 || player->isDead()) {
        return;
    }
    for (const auto& e : m_enemyWindow.attached(*m_enemies)) {
        if (!e->getIsAppear() || e->isDying() || !hits(e.get(), player)) {
            continue;
        }
        if (player->isInvincible()) {
            e->setDie(0);
            scorePopUp(1, e.get());
        } else {
            clearAllMapObject(false);
        }
        return;
    }
}

void LogicManager::enemiesAndPlayerProjectiles() {
    SkillManage* skills = SkillManage::getInstance();
    Role* role = Role::getInstance();
    for (const auto& e : m_enemyWindow.attached(*m_enemies)) {
        if (!e->getIsAppear() || e->isDying() || e->getKind() == 5) {
            continue;
        }
        // Every bullet that meets the enemy kills it again: each kill counts and scores.
        for (int pool = 0; pool < 2; ++pool) {
            const auto& bullets =
                pool == 0 ? skills->getCommomBullets() : skills->getAdvancedBullets();
            for (const auto& b : bullets) {
                if (b->isIdle() || !hits(b.get(), e.get())) {
                    continue;
                }
                e->setDie(0);
                b->playSkillHitEffect();
                int dx = (e->getMapX() - m_player->getMapX()) / kTile;
                int dy = (e->getMapY() - m_player->getMapY()) / kTile;
                scorePopUp(std::max(std::abs(dx), std::abs(dy)), e.get());
                if (pool == 1) {
                    role->killCount += 1;
                }
            }
        }
    }
}

void LogicManager::chanageGameLevelMap(int newId, int oldId) {
    deleteGameLevelMap(oldId, newId);
    createGameLevelMap(newId);
}

void LogicManager::deleteGameLevelMap(int oldId, int newId) {
    auto enemies = m_enemyCache.find(oldId);
    auto items = m_itemCache.find(oldId);
    if (enemies == m_enemyCache.end() && items == m_itemCache.end()) {
        return;
    }
    m_enemies = enemies == m_enemyCache.end() ? &kNoEnemies : &enemies->second;
    m_items = items == m_itemCache.end() ? &kNoItems : &items->second;
    // What was taken or killed stays gone across a visit to the award map and back, so the
    // flight item is not there to be taken again where the runner comes back.
    bool comeBack = oldId != kAwardMap && newId != kAwardMap;
    for (const auto& i : *m_items) {
        i->disappear();
        if (comeBack) {
            i->setReappearSign(1);
        }
    }
    for (const auto& e : *m_enemies) {
        e->disappear();
        if (comeBack) {
            e->setReappearSign(1);
        }
    }
    followLists();
}

void LogicManager::createGameLevelMap(int id) {
    showMapObjects(id, true);
}

void LogicManager::showMapObjects(int id, bool placeRunner) {
    if (!m_enemyCache.contains(id) || !m_itemCache.contains(id)) {
        cacheMapObjects(id);
    }
    auto enemies = m_enemyCache.find(id);
    auto items = m_itemCache.find(id);
    m_enemies = enemies == m_enemyCache.end() ? &kNoEnemies : &enemies->second;
    m_items = items == m_itemCache.end() ? &kNoItems : &items->second;
    for (const auto& i : *m_items) {
        i->reset();
    }
    for (const auto& e : *m_enemies) {
        e->reset();
    }
    if (placeRunner && m_mapsShown > 0) {
        m_player->setRoleMapPoint(LocalPlayer::kScreenAnchor, m_player->getMapY(), 1);
    }
    SkillManage::getInstance()->reset();
    // The award map holds no enemies: a shot carried over would hit the runner on arrival.
    if (id == kAwardMap) {
        SkillManage::getInstance()->clearEnemyShots();
    }
    ++m_mapsShown;
    followLists();
}

void LogicManager::followLists() {
    m_enemyWindow.follow(*m_enemies);
    m_itemWindow.follow(*m_items);
}

void LogicManager::cacheMapObjects(int id) {
    GameMap* map = GameMap::DefaultInstance;
    if (!map) {
        return;
    }
    const auto& maps = map->getMapCache();
    auto build = [&](int key, int fileId) {
        auto file = maps.find(fileId);
        if (file == maps.end() || !file->second) {
            return false;
        }
        ld::TMXTiledMap* tiles = file->second.get();
        if (!m_enemyCache.contains(key)) {
            m_enemyCache[key] = createMapEnemyObject(tiles->getObjectGroup("enemy"));
        }
        if (!m_itemCache.contains(key)) {
            m_itemCache[key] = createMapItemObject(tiles->getObjectGroup("item"));
        }
        return true;
    };
    if (Role::getInstance()->gameMode != 2) {
        build(id, id);
        return;
    }
    for (int slot = 1; slot <= GameMap::kEndlessSlots; ++slot) {
        if (!build(slot, slot)) {
            break;
        }
    }
    if (id == kAwardMap) {
        build(kAwardMap, kAwardMap);
    }
}

LogicManager::Items LogicManager::createMapItemObject(const ld::TmxObjectGroup* group) {
    Items items;
    if (!group) {
        return items;
    }
    int index = 0;
    for (const auto& object : group->objects) {
        ++index;
        auto item = GameItem::create(objectInt(object, "id"), snap(objectInt(object, "x")),
                                     snap(objectInt(object, "y")), index);
        if (item) {
            items.push_back(item);
        }
    }
    return items;
}

LogicManager::Enemies LogicManager::createMapEnemyObject(const ld::TmxObjectGroup* group) {
    Enemies enemies;
    if (!group) {
        return enemies;
    }
    int index = 0;
    for (const auto& object : group->objects) {
        ++index;
        int code = objectInt(object, "id");
        auto enemy = Enemy::create();
        if (!enemy) {
            continue;
        }
        enemy->initEnemy(code > 10 ? code - 10 : code, index, snap(objectInt(object, "x")),
                         snap(objectInt(object, "y")), 1);
        enemies.push_back(enemy);
    }
    return enemies;
}

void LogicManager::mainActorGetItem(GameItem* item, bool byMagnet) {
    int kind = item->getKind();
    GameMap* map = GameMap::DefaultInstance;
    GameCamera* camera = GameCamera::getInstance();
    int screenX = camera->mapToScreenX(item->getMapX());
    int screenY = camera->mapToScreenY(item->getMapY());
    if (map && byMagnet && GameItem::isMagnetic(kind)) {
        // Made once per kind: a pick-up must not build its picture's name on the heap.
        static std::map<int, std::string> pictures;
        auto [it, added] = pictures.try_emplace(kind);
        if (added) {
            it->second = "item/item_" + std::to_string(kind) + ".png";
        }
        auto text = TextEffect::create(it->second);
        map->addMapObject(text.get());
        text->play4(screenX, screenY, m_player->getMapX(), m_player->getMapY());
    } else if (map && !byMagnet && kind == kItemRedPacket) {
        auto text = TextEffect::create("item/item_4.png");
        map->addMapObject(text.get());
        text->play3(screenX, screenY, 230, 470);
    }
    applyPickUp(kind);
    m_events.post({RunEvent::Kind::ItemTaken, kind});
}

void LogicManager::applyPickUp(int kind) {
    GameSounds::getInstance()->playEffectSound(GameItem::pickUpSound(kind), false);
    LocalPlayer* p = m_player.get();
    Role* role = Role::getInstance();
    switch (kind) {
        case kItemSpreadBullets:
            if (!p->hasInfiniteBullets()) {
                role->addRunBullets(5);
            }
            break;
        case kItemFirecracker:
            role->addRunDaoDan(1);
            break;
        case kItemMagnet:
            p->setMagnet(true, 5000);
            break;
        case kItemFlight:
            p->startFlight();
            break;
        case kItemSprint:
            // A sprint would end the flight half-way and strand its return.
            if (p->getSprintKind() != 2) {
                p->startSprint(1);
            }
            break;
        case kItemShield:
            p->setInvincible(true, 5000);
            break;
        default:
            break;
    }
}

void LogicManager::blastAt(ld::Node* layer, int mapX, int mapY) {
    auto blast = GameEffect::create();
    blast->createRoleGMBlastEffect();
    blast->setAnchorPoint({0.5f, 0.5f});
    blast->move(mapX - 35, mapY + 45);
    if (layer) {
        layer->addChild(blast.get());
    }
    blast->start();
}

bool LogicManager::clearAllMapObject(bool byKey) {
    Role* role = Role::getInstance();
    if (!byKey && !role->useRole3AllClear()) {
        if (role->getDaoDan() < 1) {
            m_player->setLocalPlayerDie();
            // The tutorial's runner comes back at once, before the rest of the step.
            reviveIfAsked();
            return false;
        }
        role->setRunDaoDan(role->getDaoDan() - 1);
        m_events.post({RunEvent::Kind::FirecrackerSpent});
    }
    GameMap* map = GameMap::DefaultInstance;
    ld::Node* objects = map ? map->getObjectLayer() : nullptr;
    ld::Node* effects = map ? map->getEffectLayer() : nullptr;
    for (const auto& e : m_enemyWindow.attached(*m_enemies)) {
        // One that is already dying has been paid for.
        if (!e->getIsAppear() || e->isDying()) {
            continue;
        }
        e->setDie(0);
        blastAt(objects, e->getMapX(), e->getMapY());
        scorePopUp(1, e.get());
    }
    SkillManage* skills = SkillManage::getInstance();
    for (const auto& missile : skills->getEnemyGMissiles()) {
        if (missile->isIdle()) {
            continue;
        }
        int x = missile->getMapX();
        int y = missile->getMapY();
        missile->playSkillHitEffect();
        blastAt(objects, x, y);
    }
    for (const auto& bomb : skills->getBombs()) {
        if (bomb->isIdle()) {
            continue;
        }
        int x = bomb->getMapX();
        int y = bomb->getMapY();
        bomb->playSkillHitEffect();
        blastAt(effects, x, y);
    }
    auto flash = GameEffect::create();
    flash->createClearScreenAnimation();
    flash->setAnchorPoint({0.5f, 0.5f});
    flash->setPosition(80, 50);
    m_player->addChild(flash.get(), static_cast<int>(m_player->getChildrenCount()) - 1);
    flash->start();
    auto burst = SkillEffectA::create();
    burst->setAnchorPoint({0.5f, 0.5f});
    GameCamera* camera = GameCamera::getInstance();
    burst->move(camera->mapToScreenX(m_player->getMapX()) + 80,
                camera->mapToScreenY(m_player->getMapY()) + 50);
    if (effects) {
        effects->addChild(burst.get());
    }
    burst->start();
    return true;
}

void LogicManager::restorationMainActor(int x, int /*y*/) {
    int px = LocalPlayer::kScreenAnchor;
    int py = LocalPlayer::kScreenAnchor;
    GameMap* map = GameMap::DefaultInstance;
    ld::TMXTiledMap* tiles = map ? map->getCurrentMap() : nullptr;
    if (const ld::TmxObjectGroup* revive = tiles ? tiles->getObjectGroup("revive") : nullptr) {
        for (const auto& point : revive->objects) {
            int rx = snap(objectInt(point, "x"));
            if (rx > x) {
                break;
            }
            px = rx;
            py = snap(objectInt(point, "y"));
        }
    }
    SkillManage::getInstance()->resetEnemyGMissile();
    m_player->setRoleMapPoint(snap(px), snap(py) + 96, 2);
    clearAllMapObject(true);
    m_events.post({RunEvent::Kind::RunnerRevived});
}

int LogicManager::countLiveEnemies() const {
    int n = 0;
    for (const auto& e : m_enemyWindow.attached(*m_enemies)) {
        n += e->getIsExist() && e->getIsAppear() ? 1 : 0;
    }
    return n;
}

int LogicManager::countLiveItems() const {
    int n = 0;
    for (const auto& i : m_itemWindow.attached(*m_items)) {
        n += i->getIsExist() && i->getIsAppear() ? 1 : 0;
    }
    return n;
}
