/*
 * Builds one scene that shows the engine's drawing features side by side and runs it as an
 * application. The painter functions work out a colour for each pixel, paint turns them into
 * textures, and DemoScene::create lays these out as sprites, panels, tiles and buttons. Pictures
 * that are asked for by path are put into the texture cache under that path first. Once the scene
 * runs, the tile strip scrolls by itself and the button and the menu item write to the log.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Label.h"
#include "platform/render/Scale9Sprite.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/sprite/SpriteFrame.h"
#include "platform/sprite/TextureCache.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Menu.h"

namespace ld {
namespace {

using Painter = std::function<Color4B(int x, int y)>;

// Painters get pixel coordinates with y counted from the top of the picture, while the scene's
// positions count from the bottom.
RefPtr<Texture> paint(int w, int h, const Painter& fn, const std::string& name) {
    return Texture::createPainted(w, h, fn, name);
}

// A red paper lantern with gold caps and a tassel, 48 × 64.
Color4B lantern(int x, int y) {
    // The body is an ellipse around (23.5, 33) with half-axes 22 and 24. The caps and the tassel
    // are tested before it, so their gold wins where the shapes overlap.
    float dx = (static_cast<float>(x) - 23.5f) / 22.0f;
    float dy = (static_cast<float>(y) - 33.0f) / 24.0f;
    if (y >= 4 && y < 10 && x >= 14 && x < 34) {
        return {240, 190, 60, 255};
    }
    if (y >= 56 && y < 60 && x >= 14 && x < 34) {
        return {240, 190, 60, 255};
    }
    if (y >= 60 && x >= 22 && x < 26) {
        return {250, 210, 90, 255};
    }
    if (dx * dx + dy * dy <= 1.0f) {
        // Darker ribs fall on columns 2, 11, 20, 29 and 38.
        bool rib = (x - 2) % 9 == 0;
        return rib ? Color4B{170, 20, 30, 255} : Color4B{220, 40, 40, 255};
    }
    return {0, 0, 0, 0};
}

// An arrow pointing right, 48 × 32, so a flip shows.
Color4B arrow(int x, int y) {
    int dy = std::abs(y - 16);
    if (x < 30 && dy < 5) {
        return {90, 200, 240, 255};
    }
    // The head narrows by one row on either side per column: at x = 30 it fills the full height,
    // at x = 47 only row 16 is left.
    if (x >= 30 && dy < 48 - x) {
        return {90, 200, 240, 255};
    }
    return {0, 0, 0, 0};
}

// A flag on a pole, 32 × 48, flag at the top, so a vertical flip shows.
Color4B flag(int x, int y) {
    if (x >= 3 && x < 7) {
        return {200, 200, 210, 255};
    }
    if (x >= 7 && x < 30 && y >= 2 && y < 20) {
        // Integer division makes a checkerboard of 6-pixel squares, whose colour follows from
        // whether the sum is odd or even.
        return (x / 6 + y / 6) % 2 ? Color4B{240, 200, 60, 255} : Color4B{220, 50, 50, 255};
    }
    return {0, 0, 0, 0};
}

// A 48 × 48 panel frame: 12-pixel gold border with darker corners, a warm translucent inside.
Color4B frame(int x, int y) {
    bool edgeX = x < 12 || x >= 36;
    bool edgeY = y < 12 || y >= 36;
    // The dark outer rim is tested first because the two border tests below would match these
    // pixels as well.
    if (x < 3 || y < 3 || x >= 45 || y >= 45) {
        return {120, 70, 20, 255};
    }
    if (edgeX && edgeY) {
        return {200, 120, 30, 255};
    }
    if (edgeX || edgeY) {
        return {235, 180, 70, 255};
    }
    return {90, 30, 30, 220};
}

// A 64 × 40 button; the pressed one is darker.
Painter button(uint8_t light) {
    return [light](int x, int y) -> Color4B {
        if (x < 2 || y < 2 || x >= 62 || y >= 38) {
            return {80, 20, 10, 255};
        }
        // The shade falls by two a row, down to row 37 inside the border. The light value must be
        // at least 74 to stay above zero there: 170 ends at 170 - 74 = 96.
        auto shade = static_cast<uint8_t>(light - y * 2);
        return {shade, static_cast<uint8_t>(shade / 3), 20, 255};
    };
}

// Two 24 × 24 tiles side by side: brick and grass-topped earth.
Color4B tiles(int x, int y) {
    if (x < 24) {
        // The upright joints are staggered: in the upper course the joint is at x = 0, and in the
        // lower one, where 12 is added, at x = 12.
        bool mortar = y % 12 == 0 || (x + (y / 12) * 12) % 24 == 0;
        return mortar ? Color4B{90, 60, 50, 255} : Color4B{170, 80, 50, 255};
    }
    if (y < 6) {
        return {80, 180, 70, 255};
    }
    return {120, 85, 50, 255};
}

// Builds the map description in memory in place of a loaded map file. The texture is cached under
// the same path as the tileset's image, so the strip can be drawn without a picture on disk.
RefPtr<TMXTiledMap> tileStrip() {
    TextureCache::getInstance().addTexture("demo/tiles.png",
                                           paint(48, 24, tiles, "demo/tiles.png"));
    auto info = std::make_shared<TmxMapInfo>();
    info->file = "demo";
    info->width = 80;
    info->height = 20;
    info->tileWidth = info->tileHeight = 24;
    TmxTileset ts;
    // Tile numbers start at 1 because 0 marks an empty cell: 1 is the brick, 2 the earth with
    // grass.
    ts.firstGid = 1;
    ts.name = "demo";
    ts.tileWidth = ts.tileHeight = 24;
    ts.tileCount = 2;
    ts.columns = 2;
    ts.image = ts.imagePath = "demo/tiles.png";
    ts.imageWidth = 48;
    ts.imageHeight = 24;
    info->tilesets.push_back(ts);
    TmxLayer layer;
    layer.name = "map";
    layer.width = 80;
    layer.height = 20;
    layer.tiles.assign(80 * 20, 0);
    for (int c = 0; c < 80; ++c) {
        // Ground four tiles high with a gap every 16 columns, and a few brick platforms.
        bool gap = c % 16 == 12 || c % 16 == 13;
        // Rows count from the top, so rows 16 to 19 are the bottom four, 4 × 24 = 96 pixels high.
        // Row 16 gets the grass and the three below it brick.
        for (int r = 16; r < 20 && !gap; ++r) {
            layer.tiles[static_cast<size_t>(r) * 80 + c] = r == 16 ? 2 : 1;
        }
        if (c % 10 >= 4 && c % 10 < 7) {
            // The flip flag shares the number with the tile, so it is or-ed into it. Platforms
            // cover columns 4 to 6, 14 to 16 and so on, with the odd columns mirrored.
            layer.tiles[static_cast<size_t>(13) * 80 + c] = 1 | (c % 2 ? kTmxFlipHorizontal : 0);
        }
    }
    info->layers.push_back(layer);
    return TMXTiledMap::create(info);
}

// A child that could not be made is left out, and the rest of the scene is still built.
void add(Node* parent, const RefPtr<Node>& child, float x, float y, int z = 0) {
    if (child) {
        child->setPosition(x, y);
        parent->addChild(child.get(), z);
    }
}

}  // namespace

RefPtr<Scene> DemoScene::create() {
    auto scene = Scene::create();
    auto root = scene.get();
    root->addChild(LayerColor::create({kBackground.r, kBackground.g, kBackground.b, 255}).get());

    // The tile layer scrolls by two pixels a frame and wraps after 40 columns.
    auto map = tileStrip();
    if (map) {
        root->addChild(map.get(), 1);
        TMXTiledMap* m = map.get();
        // The callback holds a plain pointer because it is scheduled on the map itself; a RefPtr
        // in it would make the map keep itself alive.
        m->schedule(
            [m](float) {
                // The wrap distance is 40 × 24 = 960 pixels, reached after 480 steps. The map is
                // 1920 wide, so 960 pixels of it still lie to the right of the screen's left edge
                // at that point.
                float x = m->getPositionX() - 2;
                m->setPositionX(x <= -960 ? 0 : x);
            },
            0, "scroll");
    }

    auto lanternPic = paint(48, 64, lantern, "demo/lantern.png");
    auto arrowPic = paint(48, 32, arrow, "demo/arrow.png");
    // Plain, turned, scaled and faded lanterns.
    add(root, Sprite::createWithTexture(lanternPic), 60, 390, 2);
    auto turned = Sprite::createWithTexture(lanternPic);
    turned->setRotation(30);
    add(root, turned, 140, 390, 2);
    auto scaled = Sprite::createWithTexture(lanternPic);
    scaled->setScale(1.5f);
    add(root, scaled, 230, 380, 2);
    auto faded = Sprite::createWithTexture(lanternPic);
    faded->setOpacity(90);
    add(root, faded, 320, 390, 2);
    auto tinted = Sprite::createWithTexture(lanternPic);
    tinted->setColor({120, 255, 160});
    add(root, tinted, 390, 390, 2);
    // The arrow as drawn and flipped each way.
    add(root, Sprite::createWithTexture(arrowPic), 470, 410, 2);
    auto flipped = Sprite::createWithTexture(arrowPic);
    flipped->setFlippedX(true);
    add(root, flipped, 530, 410, 2);
    auto flagPic = paint(32, 48, flag, "demo/flag.png");
    add(root, Sprite::createWithTexture(flagPic), 450, 350, 2);
    auto upside = Sprite::createWithTexture(flagPic);
    upside->setFlippedY(true);
    add(root, upside, 490, 350, 2);
    // The lantern stored turned in an atlas, shown upright.
    auto atlas = paint(
        64, 48, [](int sx, int sy) { return lantern(sy, 63 - sx); }, "demo/atlas");
    // The atlas holds the lantern turned clockwise: its pixel (63, 0) is the lantern's top-left
    // (0, 0), and (0, 0) is the bottom-left (0, 63). The frame is therefore given in its upright
    // size, 48 × 64, with the rotated flag set, although the texture is 64 × 48.
    add(root,
        Sprite::createWithSpriteFrame(
            SpriteFrame::create(atlas, {0, 0, 48, 64}, true, {0, 0}, {48, 64})),
        550, 350, 2);
    // The corner marker the screenshot test looks for.
    auto marker = Sprite::createWithTexture(paint(
        32, 32, [](int, int) { return kMarker; }, "demo/marker.png"));
    // With this anchor the position is the marker's bottom-left corner, so the square covers 20 to
    // 52 across and 280 to 312 up.
    marker->setAnchorPoint({0, 0});
    add(root, marker, kMarkerCorner.x, kMarkerCorner.y, 2);

    // One nine-slice picture at three sizes.
    auto framePic = paint(48, 48, frame, "demo/frame.png");
    const Size sizes[] = {{120, 60}, {200, 100}, {60, 150}};
    const Vec2 places[] = {{80, 200}, {250, 200}, {420, 210}};
    for (int i = 0; i < 3; ++i) {
        // The stretched middle is the 24 × 24 inside the 12-pixel border of the picture, so the
        // gold edge keeps its width at the three sizes.
        auto panel = Scale9Sprite::createWithTexture(framePic, {}, {12, 12, 24, 24});
        panel->setContentSize(sizes[i]);
        add(root, panel, places[i].x, places[i].y, 2);
    }
    // A translucent colour layer over part of the panels.
    auto glass = LayerColor::create({255, 220, 120, 90}, 180, 36);
    add(root, glass, 160, 140, 3);

    add(root, Label::createWithSystemFont("Lantern Dash engine demo", "Arial", 26), 400, 455, 4);
    auto loading = Label::createWithSystemFont("拼命加载中...", "Arial", 20);
    loading->setColor({255, 230, 150});
    add(root, loading, 690, 400, 4);
    auto wrapped = Label::createWithSystemFont(
        "春节回家的路上，点亮每一盏灯笼。Jump, shoot and run home through the lantern streets.",
        "Helvetica", 16, {200, 110}, TextHAlignment::Center, TextVAlignment::Center);
    add(root, wrapped, 690, 300, 4);

    // A nine-slice button that zooms while pressed, with its caption on top.
    TextureCache::getInstance().addTexture("demo/button.png",
                                           paint(64, 40, button(230), "demo/button.png"));
    TextureCache::getInstance().addTexture("demo/button-down.png",
                                           paint(64, 40, button(170), "demo/button-down.png"));
    // Both pictures have to be in the cache by now, as the button asks for them by path.
    auto go = Button::create("demo/button.png", "demo/button-down.png");
    if (go) {
        go->setScale9Enabled(true);
        // Of the 64 × 40 picture this leaves 12 pixels at the left and right and 10 at the top and
        // bottom unstretched.
        go->setCapInsets({12, 10, 40, 20});
        go->setContentSize({170, 54});
        go->setPressedActionEnabled(true);
        go->setTag(1);
        go->addTouchEventListener([](Node* sender, TouchPhase phase) {
            if (phase == TouchPhase::Ended) {
                Log::info("demo: button " + std::to_string(sender->getTag()) + " pressed");
            }
        });
        auto caption = Label::createWithSystemFont("开始游戏", "Arial", 22);
        // This is the middle of the button's 170 × 54; as a child, the caption moves and zooms
        // with the button.
        caption->setPosition(85, 27);
        go->addChild(caption.get(), 1);
        add(root, go, 690, 170, 4);
    }
    // And a menu with one image item.
    auto item = MenuItemImage::create("demo/button.png", "demo/button-down.png",
                                      [](Node*) { Log::info("demo: menu item"); });
    if (item) {
        auto menu = Menu::create();
        // With the menu at the origin, the item's position is read in scene coordinates.
        menu->setPosition(0, 0);
        add(menu.get(), item, 690, 115);
        root->addChild(menu.get(), 4);
    }
    return scene;
}

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // At 32 frames a second the tile strip moves 64 pixels a second and wraps after 15 seconds.
    director->setAnimationInterval(1.0 / 32);
    auto scene = DemoScene::create();
    if (!scene) {
        return false;
    }
    director->runWithScene(scene.get());
    return true;
}

}  // namespace ld
