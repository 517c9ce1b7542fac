#pragma once

#include "platform/render/Sprite.h"
#include "world/GlobalFun.h"

/// Anything that lives on the tile map and scrolls with it: the runner, enemies, items and
/// projectiles. It knows its world position, draws itself at that position minus the camera,
/// attaches itself to its layer when it scrolls into view and detaches when it scrolls out.
class MapObject : public ld::Sprite {
public:
    /// The sprite's own initialisation; the object may appear.
    bool init() override;

    void setMapXY(int x, int y);
    /// Counts the placings of objects that stand on their map (enemies, items), so that what
    /// finds them by position knows when to look again.
    [[nodiscard]] static unsigned placements() { return s_placements; }
    [[nodiscard]] int getMapX() const { return mapX; }
    [[nodiscard]] int getMapY() const { return mapY; }

    void setCollisionOffset(int left, int bottom, int right, int top);
    /// Left, bottom, right, top in world pixels, from the position as it is now.
    [[nodiscard]] EdgeBox getCollisionRect();

    [[nodiscard]] bool getIsExist() const { return m_exist; }
    void setIsExist(bool exist) { m_exist = exist; }
    /// True exactly while the sprite has a parent.
    [[nodiscard]] bool getIsAppear() const { return getParent() != nullptr; }
    /// Non-zero: may appear again. Zero: does nothing per frame and is never attached again.
    void setReappearSign(int sign) { m_reappear = sign != 0; }
    [[nodiscard]] bool getReappearSign() const { return m_reappear; }

    /// Places the sprite at the screen point of its world position.
    void move();
    /// Detaches with clean-up (its actions and timers stop), if attached.
    void disappear();
    /// Attaches to parent and places the sprite at once, so it never shows a frame at a stale
    /// screen point. The layers of the map attach objects through this.
    void attachTo(ld::Node* parent);

    /// Attaches when the picture enters the screen, follows the camera while on it, and
    /// detaches once it has left.
    void update(float dt) override;
    /// Attaches the object to its display layer; the base has none.
    virtual void addMapDiplayLayer(MapObject* self);

    /// The box offsets as set: left, bottom, right, top.
    [[nodiscard]] EdgeBox getCollisionOffset() const;

    int mapX = 0;
    int mapY = 0;

protected:
    MapObject() = default;

    /// Enemies and items: they move only when placed through setMapXY.
    void setStandsStill() { m_standsStill = true; }

    /// Whether the picture's box at the world position is on screen.
    [[nodiscard]] bool isOnScreen() const;

private:
    EdgeBox m_box;
    int m_offsetLeft = 0;
    int m_offsetBottom = 0;
    int m_offsetRight = 0;
    int m_offsetTop = 0;
    bool m_exist = false;
    bool m_reappear = true;
    bool m_standsStill = false;
    static inline unsigned s_placements = 0;
};
