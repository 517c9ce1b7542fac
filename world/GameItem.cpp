#include "world/GameItem.h"

#include <string>

#include "world/GameMap.h"

ld::RefPtr<GameItem> GameItem::create(int kind, int x, int y, int index) {
    ld::RefPtr<GameItem> item(new GameItem);
    return item->initItem(kind, x, y, index) ? item : nullptr;
}

bool GameItem::initItem(int kind, int x, int y, int index) {
    if (!MapObject::init() || !setTexture("item/item_" + std::to_string(kind) + ".png")) {
        return false;
    }
    setAnchorPoint({0, 0});
    m_kind = kind;
    m_index = index;
    setStandsStill();
    setMapXY(x, y);
    m_startX = x;
    m_startY = y;
    setIsExist(true);
    setCollisionOffset(0, 0, 48, 48);
    return true;
}

void GameItem::reset() {
    setMapXY(m_startX, m_startY);
    setIsExist(true);
}

void GameItem::update(float dt) {
    MapObject::update(dt);
}

void GameItem::addMapDiplayLayer(MapObject* self) {
    if (GameMap::DefaultInstance) {
        GameMap::DefaultInstance->addMapObject(self);
    }
}

bool GameItem::isMagnetic(int kind) {
    return kind == kItemRedPacket || kind == kItemScoreBonus || kind == kItemSmallScoreBonus;
}

const char* GameItem::pickUpSound(int kind) {
    return kind == kItemRedPacket ? "sounds/rolegetHongBao.mp3" : "sounds/rolegetDaoJu.mp3";
}
