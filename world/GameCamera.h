#pragma once

/// Follows the player horizontally across the current map. The camera never moves vertically,
/// so screen y equals world y.
class GameCamera {
public:
    /// Lives for the process (nothing ends it): each run sets it up and reset() leaves it as new.
    static GameCamera* getInstance();
    ~GameCamera() = default;

    void setCamera(int mapWidth, int mapHeight, int screenWidth, int screenHeight);
    void moveCamera(int followX, int followY);
    void setX(int followX);
    void setY(int y);
    void setPosition(int followX, int followY);
    /// Back at the origin, scrolling: as a new run expects it.
    void reset();
    [[nodiscard]] int getX() const { return x; }
    [[nodiscard]] int getY() const { return y; }
    [[nodiscard]] int mapToScreenX(int v) const { return v - x; }
    [[nodiscard]] int mapToScreenY(int v) const { return v - y; }
    /// Edges inclusive: a box touching the screen's edge counts as on screen.
    [[nodiscard]] bool isWithinTheScreen(int bx, int by, int w, int h) const;

    bool scrolling = true;
    int x = 0;
    int y = 0;
    int mapWidth = 0;
    int mapHeight = 0;
    int screenWidth = 800;
    int screenHeight = 480;
    int minY = 0;
    int maxY = 0;
    int minX = 0;
    int maxX = 0;
    int followOffset = 144;

private:
    GameCamera() = default;
    int follow(int followX);
};
