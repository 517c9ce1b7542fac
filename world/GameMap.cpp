#include "world/GameMap.h"

#include <cstdio>
#include <string>

#include "data/GameData.h"
#include "data/PayHandler.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "platform/app/MessageBox.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "world/GameCamera.h"
#include "world/MapObject.h"
#include "world/RunHooks.h"

namespace {

constexpr int kCampaign = 1;
constexpr int kEndless = 2;
constexpr const char* kAwardReport = "奖励关卡";

struct SlotRule {
    int first;  // candidates first .. first + count - 1
    int count;
    int star;
};

SlotRule slotRule(int slot) {
    if (slot <= 2) {
        return {1, 16, 1};
    }
    if (slot == 3) {
        return {1, 16, 2};
    }
    return {17, 4, 3};
}

int gameMode() {
    return Role::getInstance()->gameMode;
}

void attach(ld::Node* layer, ld::Node* node) {
    if (!node) {
        return;
    }
    if (auto* object = dynamic_cast<MapObject*>(node)) {
        object->attachTo(layer);
    } else {
        layer->addChild(node);
    }
}

}  // namespace

ld::RefPtr<GameMap> GameMap::create() {
    ld::RefPtr<GameMap> m(new GameMap);
    return m->init() ? m : nullptr;
}

// Published by whoever shows it (the run scene, a test's world), who withdraws it first.
GameMap::~GameMap() = default;

bool GameMap::init() {
    if (!CustomMap::init()) {
        return false;
    }
    m_back = MapBackLayer::create();
    if (!m_back) {
        return false;
    }
    m_back->setAnchorPoint({0, 0});
    m_back->setPosition(0, 0);
    m_root = ld::Node::create();
    m_mapLayer = ld::Node::create();
    m_objectLayer = ld::Node::create();
    m_effectLayer = ld::Node::create();
    m_textLayer = ld::Node::create();
    for (ld::Node* n : {m_root.get(), m_mapLayer.get(), m_objectLayer.get(), m_effectLayer.get(),
                        m_textLayer.get()}) {
        n->setAnchorPoint({0, 0});
        n->setPosition(0, 0);
    }
    for (ld::Node* n :
         {m_mapLayer.get(), m_objectLayer.get(), m_effectLayer.get(), m_textLayer.get()}) {
        m_root->addChild(n);
    }
    mapId = 0;
    m_savedBack = 0;
    m_cache.clear();
    return true;
}

void GameMap::setDisplayContainer(ld::Node* node) {
    // Moved, not cleaned up: what runs on the layers keeps running.
    m_root->removeFromParent(false);
    m_back->removeFromParent(false);
    m_container = node;
    if (node) {
        node->addChild(m_back.get());
        node->addChild(m_root.get());
    }
}

void GameMap::addMap(ld::Node* node) {
    attach(m_mapLayer.get(), node);
}

void GameMap::addMapObject(ld::Node* node) {
    attach(m_objectLayer.get(), node);
}

void GameMap::addMapEffect(ld::Node* node) {
    attach(m_effectLayer.get(), node);
}

void GameMap::addTextEffect(ld::Node* node) {
    attach(m_textLayer.get(), node);
}

void GameMap::moveChildTop(ld::Node* /*node*/) {}

void GameMap::setMapLayerRootPoint(int x, int y) {
    m_root->setPosition(static_cast<float>(x), static_cast<float>(y));
}

void GameMap::showMap(int id) {
    if (!m_cache.count(id)) {
        cacheMap(id);
    }
    chanageGameMap(id, 0);
}

ld::TMXTiledMap* GameMap::findMapById(int id) {
    auto it = m_cache.find(id);
    if (it == m_cache.end()) {
        ld::MessageBox::show("GameMap::findMapById", "error");
        return nullptr;
    }
    return it->second.get();
}

void GameMap::chanageGameMap(int newId, int oldId) {
    m_nextId = newId;
    deleteGameMap(oldId);
    m_nextId = -1;
    createGameMap(newId);
    m_changes.push_back({newId, oldId});
    ++m_changeCount;
}

std::vector<GameMap::MapChange> GameMap::takeMapChanges() {
    std::vector<MapChange> changes;
    changes.swap(m_changes);
    return changes;
}

void GameMap::createGameMap(int id) {
    m_switchPoint = 0;
    if (id < 0) {
        currentMap = nullptr;
        ld::MessageBox::show("GameMugenLevelMap::createGameMap", "error");
        return;
    }
    currentMap = findMapById(id);
    if (currentMap) {
        m_mapLayer->addChild(currentMap, static_cast<int>(m_mapLayer->getChildrenCount()));
        setGameCamera();
        showBackground(id);
    }
    mapId = id;
}

void GameMap::showBackground(int id) {
    const int mode = gameMode();
    if (mode == kEndless) {
        if (id == kAwardMapId) {
            m_savedBack = m_back->getBackId();
            m_back->changeBack(MapBackLayer::kAwardSet);
            return;
        }
        if (m_savedBack != 0) {
            m_back->changeBack(m_savedBack);
            m_savedBack = 0;
        } else {
            int b = 0;
            do {
                b = ld::Random::next() % 3 + 1;
            } while (b == mapId);
            m_back->convertBackEffect(b);
        }
        // After a return from the award map too, or that slot would never switch.
        m_switchPoint = mapWidth - kSwitchMargin;
        return;
    }
    if (mode != kCampaign) {
        return;
    }
    if (id == kAwardMapId) {
        m_savedBack = m_back->getBackId();
        m_back->changeBack(MapBackLayer::kAwardSet);
        PayHandler::getInstange()->startLevel(kAwardReport);
        return;
    }
    if (m_savedBack == 0) {
        m_savedBack = backSetOf(id);
        // The tutorial map is not a level: it would report a start that never finishes.
        if (id != 0) {
            char name[32];
            std::snprintf(name, sizeof name, "第%d关", Role::getInstance()->levelId);
            PayHandler::getInstange()->startLevel(name);
        }
    } else {
        PayHandler::getInstange()->finishLevel(kAwardReport);
    }
    m_back->changeBack(m_savedBack);
}

void GameMap::deleteGameMap(int /*oldId*/) {
    // An endless switch between two slots cross-fades: the old set stays until the fade
    // reaches black and takes it away. Every other change removes the set shown now.
    const bool crossFadeFollows = gameMode() == kEndless && m_nextId >= 0 &&
                                  m_nextId != kAwardMapId && m_savedBack == 0 &&
                                  m_cache.count(m_nextId) > 0 && m_back->getBackId() != 0;
    if (!crossFadeFollows) {
        m_back->deleteBack(m_back->getBackId());
    }
    if (currentMap && currentMap->getParent() == m_mapLayer.get()) {
        m_mapLayer->removeChild(currentMap, true);
    }
}

void GameMap::cacheMap(int id) {
    m_cache.clear();
    currentMap = nullptr;
    const int mode = gameMode();
    if (mode == kCampaign) {
        if (ld::RefPtr<ld::TMXTiledMap> map = createMapByMapId(id)) {
            m_cache[id] = map;
        }
    } else if (mode == kEndless) {
        randomMapLevel();
    }
    if (!m_cache.count(kAwardMapId)) {
        if (ld::RefPtr<ld::TMXTiledMap> map = createMapByMapId(kAwardMapId)) {
            m_cache[kAwardMapId] = map;
        }
    }
}

bool GameMap::randomMapLevel() {
    const StdLevelProvider* levels = GameData::pStdLevelProvider;
    for (int slot = 1; slot <= kEndlessSlots; ++slot) {
        const SlotRule rule = slotRule(slot);
        auto accepts = [&](int c) {
            if (m_cache.count(c)) {
                return false;
            }
            const StdLevel* level = levels ? levels->getStdLevelById(c) : nullptr;
            return level && level->star == rule.star;
        };
        // A broken table would make the draw below repeat for ever.
        bool possible = false;
        for (int c = rule.first; c < rule.first + rule.count && !possible; ++c) {
            possible = accepts(c);
        }
        if (!possible) {
            char text[160];
            std::snprintf(text, sizeof text,
                          "config/level.plist: no level of star %d among levels %d to %d for "
                          "endless slot %d",
                          rule.star, rule.first, rule.first + rule.count - 1, slot);
            ld::Log::error(text);
            ld::MessageBox::show(text, "error");
            return false;
        }
        int c = 0;
        do {
            c = ld::Random::next() % rule.count + rule.first;
        } while (!accepts(c));
        if (ld::RefPtr<ld::TMXTiledMap> map = createMapByMapId(c)) {
            m_cache[slot] = map;
        } else {
            ld::Log::error("endless slot " + std::to_string(slot) + ": " + mapFileName(c) +
                           " cannot be loaded");
        }
    }
    return true;
}

void GameMap::moveMap(int cameraX, int cameraY) {
    m_back->moveBack();
    if (!GameCamera::getInstance()->scrolling) {
        return;
    }
    CustomMap::moveMap(cameraX, cameraY);
    // No switch during a flight or while stuck: the runner comes back to this slot, or gets
    // free, and passes the point then.
    if (gameMode() == kEndless && mapId != kAwardMapId && m_switchPoint > 0 &&
        mapX + m_switchPoint <= 0 && !RunHooks::holdsMapChain()) {
        chanageGameMap(mapId == kEndlessSlots ? 1 : mapId + 1, mapId);
    }
}

void GameMap::startConvertBack(int direction, float durationMs) {
    m_back->setConvertBack(direction, durationMs);
}

bool GameMap::getIsAwardLeveConvert() const {
    return m_back->getIsAwardLeveConvert();
}
