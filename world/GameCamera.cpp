#include "world/GameCamera.h"

#include "platform/core/Singleton.h"

GameCamera* GameCamera::getInstance() {
    return ld::Singleton<GameCamera>::get([] { return new GameCamera; });
}

// The instance is cleared by whoever ends it (ld::Singleton::destroy).
void GameCamera::setCamera(int mapW, int mapH, int screenW, int screenH) {
    mapWidth = mapW;
    mapHeight = mapH;
    screenWidth = screenW;
    screenHeight = screenH;
    x = 0;
    y = 0;
    minX = 0;
    minY = 0;
    maxX = mapW - screenW;
    maxY = mapH - screenH;
    followOffset = 144;
    scrolling = true;
}

int GameCamera::follow(int followX) {
    int c = followX > followOffset ? followX - followOffset : 0;
    if (c < minX) {
        c = minX;
    }
    if (c > maxX) {
        scrolling = false;
        c = maxX;
    }
    return c;
}

void GameCamera::moveCamera(int followX, int /*followY*/) {
    y = 0;
    x = follow(followX);
}

void GameCamera::setX(int followX) {
    x = follow(followX);
}

void GameCamera::setY(int /*y*/) {
    y = 0;
}

void GameCamera::setPosition(int followX, int /*followY*/) {
    x = follow(followX);
    y = 0;
}

bool GameCamera::isWithinTheScreen(int bx, int by, int w, int h) const {
    return bx <= x + screenWidth && bx + w >= x && by + h >= y && by <= y + screenHeight;
}
