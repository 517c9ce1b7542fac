#pragma once

#include "platform/core/Ref.h"
#include "world/MapObject.h"

/// Item kinds of the map's "item" group.
enum ItemKind {
    kItemSpreadBullets = 1,
    kItemFirecracker = 2,
    kItemMagnet = 3,
    kItemRedPacket = 4,
    kItemFlight = 5,
    kItemScoreBonus = 6,
    kItemSprint = 7,
    kItemShield = 8,
    kItemSmallScoreBonus = 13,
};

/// A collectible of the map's "item" group, shown as "item/item_<kind>.png".
class GameItem : public MapObject {
public:
    /// Null when the item's picture cannot be loaded.
    static ld::RefPtr<GameItem> create(int kind, int x, int y, int index);
    bool initItem(int kind, int x, int y, int index);

    /// Back to its first position, taking part again.
    void reset();
    void update(float dt) override;
    void addMapDiplayLayer(MapObject* self) override;

    /// Whether the magnet draws this kind to the runner (red packets and score bonuses).
    [[nodiscard]] static bool isMagnetic(int kind);
    /// The sound a pick-up of this kind plays.
    [[nodiscard]] static const char* pickUpSound(int kind);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] int getIndex() const { return m_index; }
    [[nodiscard]] int getStartX() const { return m_startX; }
    [[nodiscard]] int getStartY() const { return m_startY; }

protected:
    GameItem() = default;

private:
    int m_kind = 0;
    int m_index = 0;
    int m_startX = 0;
    int m_startY = 0;
};
