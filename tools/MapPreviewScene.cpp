/*
 * Builds the scene for a map preview and saves it as a picture. buildMapPreview() loads the map,
 * checks the camera position, then puts a background and a world node holding map and objects
 * under one root. Afterwards moveCamera() shifts the world by the full camera distance and the
 * background layers by their own slower steps. The builders report failure through a null or false
 * result and a shared error text, which must start out empty. The option parser used by the
 * preview command is here too.
 */
#include "tools/MapPreviewScene.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "platform/files/FileUtils.h"
#include "platform/formats/TmxMap.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "world/CustomMap.h"

namespace tool {

using ld::Node;
using ld::RefPtr;
using ld::Sprite;

// Sorts the arguments into positionals, flags and options with a value. It stops at the first
// mistake and returns what it has so far, so the caller must look at error before using anything
// else.
ToolOptions ToolOptions::parse(const std::vector<std::string>& args,
                               const std::vector<std::string>& known,
                               const std::vector<std::string>& flags) {
    ToolOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            o.positional.push_back(a);
            continue;
        }
        bool isKnown = false;
        bool isFlag = false;
        for (const std::string& k : known) {
            isKnown = isKnown || k == a;
        }
        for (const std::string& f : flags) {
            isFlag = isFlag || f == a;
        }
        if (isFlag) {
            // A flag is stored with an empty value, so get() cannot tell it from an absent one;
            // the presence of the key is what counts. emplace() leaves an existing entry alone,
            // which is how a repeat is noticed.
            if (!o.values.emplace(a, "").second) {
                o.error = a + " is given twice";
                return o;
            }
            continue;
        }
        if (!isKnown) {
            o.error = "unknown option " + a;
            return o;
        }
        if (i + 1 >= args.size()) {
            o.error = a + " needs a value";
            return o;
        }
        // The next argument is taken as the value whatever it looks like, and the extra step of i
        // keeps it from being read again as an argument.
        if (!o.values.emplace(a, args[i + 1]).second) {
            o.error = a + " is given twice";
            return o;
        }
        ++i;
    }
    return o;
}

std::string ToolOptions::get(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

// The fallback is returned without a range check, so a caller can use one outside min..max to mean
// "not given". Failure sets error, which is why the method is not const.
std::optional<int> ToolOptions::number(const std::string& name, int fallback, int min, int max) {
    if (!has(name)) {
        return fallback;
    }
    const std::string text = get(name);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars takes no leading blank or plus sign and stops at the first other character, so
    // "12px" fails on end, while an empty or overflowing text fails on ec.
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) {
        error = name + " " + text + ": not a whole number from " + std::to_string(min) + " to " +
                std::to_string(max);
        return std::nullopt;
    }
    return v;
}

void useResources(const ToolOptions& options) {
    if (options.has("--resources")) {
        ld::FileUtils::getInstance().setResourceRoot(options.get("--resources"));
    }
}

int backgroundSetForMap(int id) {
    // Apart from the award map, ids 0 to 10 give set 1, 11 to 21 set 2 and 22 to 32 set 3. Id 33
    // gives 4, which is not in kSets, and buildBackground() reports it.
    return id == CustomMap::kAwardMapId ? CustomMap::kAwardMapId : id / 11 + 1;
}

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 480;
// A run moves the map 8 px per step and the scrolling layers once per step.
constexpr int kStep = 8;

RefPtr<Sprite> picture(const std::string& file, std::string& error) {
    RefPtr<Sprite> s = Sprite::create(file);
    // An earlier message is kept, so the first failure is the one reported.
    if (!s && error.empty()) {
        error = "missing picture " + file;
    }
    return s;
}

struct SetLayers {
    int set;
    const char* sky;
    const char* slow;  // 1 px per step; null when the set has none
    const char* fast;  // 2 px per step
};

constexpr SetLayers kSets[] = {
    {1, "map/mapBack/back1_0.jpg", "map/mapBack/back1_1.png", "map/mapBack/back1_2.png"},
    {2, "map/mapBack/back2_0.jpg", nullptr, "map/mapBack/back2_2.png"},
    {3, "map/mapBack/back3_0.jpg", "map/mapBack/back3_1.png", "map/mapBack/back3_2.png"},
    {101, "map/mapBack/back101_0.jpg", nullptr, nullptr},
};

// Null for an unknown set; buildBackground() turns that into an error and scrollBackground() does
// nothing.
const SetLayers* setLayers(int set) {
    for (const SetLayers& l : kSets) {
        if (l.set == set) {
            return &l;
        }
    }
    return nullptr;
}

// The two copies of a scrolling layer. Set 3's layers are one mirrored picture inside each
// 800 px holder.
bool addScrollingLayer(Node* back, const std::string& file, bool holders, ld::Vec2 inHolder,
                       std::string& error) {
    // Both copies are left at the same place here, and scrollBackground() sets them side by side.
    // It moves the direct children of back, so with holders the picture keeps its offset inside
    // the holder while the holder travels.
    for (int copy = 0; copy < 2; ++copy) {
        RefPtr<Sprite> s = picture(file, error);
        if (!s) {
            return false;
        }
        s->setAnchorPoint({0, 0});
        if (holders) {
            RefPtr<Node> holder = Node::create();
            s->setFlippedX(true);
            s->setPosition(inHolder);
            holder->addChild(s.get());
            back->addChild(holder.get());
        } else {
            back->addChild(s.get());
        }
    }
    return true;
}

}  // namespace

RefPtr<Node> buildBackground(int set, int cameraX, std::string& error) {
    const SetLayers* layers = setLayers(set);
    if (!layers) {
        error = "no background set " + std::to_string(set);
        return nullptr;
    }
    RefPtr<Node> back = Node::create();
    RefPtr<Sprite> sky = picture(layers->sky, error);
    if (!sky) {
        return nullptr;
    }
    // Anchored by its top left corner at the top of the screen, so the sky hangs from the upper
    // edge whatever its height.
    sky->setAnchorPoint({0, 1});
    sky->setPosition(0, kScreenHeight);
    back->addChild(sky.get());
    const bool holders = set == 3;
    // The order of adding is a contract with scrollBackground(), which finds the layers by index:
    // sky, two slow copies, two fast copies. A layer the set lacks takes no index.
    if (layers->slow && !addScrollingLayer(back.get(), layers->slow, holders, {100, 160}, error)) {
        return nullptr;
    }
    if (layers->fast && !addScrollingLayer(back.get(), layers->fast, holders, {600, 100}, error)) {
        return nullptr;
    }
    scrollBackground(back.get(), set, cameraX);
    return back;
}

void scrollBackground(Node* back, int set, int cameraX) {
    const SetLayers* layers = setLayers(set);
    if (!layers) {
        return;
    }
    // Where the layers stand after the steps of the camera's travel: the slow one wraps
    // after 801 steps of 1 px, the fast one after 401 steps of 2 px.
    const int steps = cameraX / kStep;
    // At camera x 8000 there are 1000 steps. The slow layer stands at -(1000 % 801) = -199 with
    // its second copy at 601, the fast one at -2 * (1000 % 401) = -396 with its second copy at
    // 404. Just before each wrap the offset is -800, so the second copy then starts at the left
    // edge.
    std::vector<int> offsets;
    if (layers->slow) {
        offsets.push_back(-(steps % 801));
    }
    if (layers->fast) {
        offsets.push_back(-2 * (steps % 401));
    }
    const auto& children = back->getChildren();
    size_t next = 1;  // after the sky
    // Offsets are in the order the layers were added, two children each. In set 2, which has no
    // slow layer, the fast copies are therefore children 1 and 2.
    for (int offset : offsets) {
        for (int copy = 0; copy < 2 && next < children.size(); ++copy, ++next) {
            children[next]->setPosition(static_cast<float>(copy * kScreenWidth + offset), 0);
        }
    }
}

RefPtr<ld::TMXTiledMap> loadPreviewMap(int id, std::string& error) {
    const std::string name = CustomMap::mapFileName(id);
    auto& files = ld::FileUtils::getInstance();
    if (!files.exists(name)) {
        error = "no map " + std::to_string(id) + " (" + name + " is missing)";
        return nullptr;
    }
    ld::LoadError loadError;
    RefPtr<ld::TMXTiledMap> map = ld::TMXTiledMap::createWithResource(name, &loadError);
    if (!map) {
        error = "map " + std::to_string(id) + ": " + loadError.text();
        return nullptr;
    }
    // Each tileset picture is loaded once as a test, so that a missing one becomes an error naming
    // the map and the file. Tilesets without a picture path are passed over.
    for (const ld::TmxTileset& ts : map->getMapInfo().tilesets) {
        if (!ts.imagePath.empty() && !picture(ts.imagePath, error)) {
            error = "map " + std::to_string(id) + ": " + error;
            return nullptr;
        }
    }
    map->setAnchorPoint({0, 0});
    map->setPosition(0, 0);
    return map;
}

namespace {

bool addEnemy(Node* layer, int code, float x, float y, std::string& error) {
    // Codes 11 to 15 share the pictures of 1 to 5. Code 12 becomes kind 2, letter B, and so frame
    // enemyB_1.png from action/enemy/enemyB/enemyB.plist.
    const int kind = code > 10 ? code - 10 : code;
    if (kind == 5) {
        // This kind is a single picture without an atlas. The empty holder stands at the object's
        // position and the body is centred on it, so x is the middle of the picture here, not its
        // left edge as for the other kinds.
        RefPtr<Sprite> holder = Sprite::create();
        RefPtr<Sprite> body = picture("action/enemy/enemyE.png", error);
        if (!body) {
            return false;
        }
        holder->setAnchorPoint({0, 0});
        holder->setPosition(x, y);
        body->setAnchorPoint({0.5f, 0});
        body->setPosition(0, 0);
        holder->addChild(body.get());
        layer->addChild(holder.get());
        return true;
    }
    if (kind < 1 || kind > 4) {
        return true;  // the game gives such an enemy no picture either
    }
    const char letter = static_cast<char>('A' + kind - 1);
    const std::string atlas =
        std::string("action/enemy/enemy") + letter + "/enemy" + letter + ".plist";
    const std::string frame = std::string("enemy") + letter + "_1.png";
    auto& frames = ld::SpriteFrameCache::getInstance();
    // The atlas must be in the cache before the sprite is created, since the frame is looked up by
    // name alone.
    if (!frames.addSpriteFramesWithFile(atlas)) {
        error = "missing atlas " + atlas;
        return false;
    }
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
    if (!s) {
        error = "missing frame " + frame + " in " + atlas;
        return false;
    }
    s->setAnchorPoint({0, 0});
    s->setPosition(x, y);
    layer->addChild(s.get());
    return true;
}

}  // namespace

// A map without one of the groups is fine and just adds nothing for it. On failure the objects
// added so far stay in the layer, so the caller has to drop the layer.
bool addMapObjects(Node* layer, const ld::TMXTiledMap& map, std::string& error) {
    if (const ld::TmxObjectGroup* enemies = map.getObjectGroup("enemy")) {
        for (const ld::TmxObject& o : enemies->records) {
            // An object without an id counts as 0. For an enemy that means no picture and no
            // error, while an item then asks for item/item_0.png.
            const int code =
                static_cast<int>(o.properties.count("id") ? o.properties.at("id").intOr(0) : 0);
            if (!addEnemy(layer, code, static_cast<float>(o.x), static_cast<float>(o.y), error)) {
                return false;
            }
        }
    }
    if (const ld::TmxObjectGroup* items = map.getObjectGroup("item")) {
        for (const ld::TmxObject& o : items->records) {
            const int kind =
                static_cast<int>(o.properties.count("id") ? o.properties.at("id").intOr(0) : 0);
            RefPtr<Sprite> s = picture("item/item_" + std::to_string(kind) + ".png", error);
            if (!s) {
                return false;
            }
            s->setAnchorPoint({0, 0});
            s->setPosition(static_cast<float>(o.x), static_cast<float>(o.y));
            layer->addChild(s.get());
        }
    }
    return true;
}

void MapPreview::moveCamera(int x) {
    // Moving the camera right means moving the world left by the same distance.
    world->setPosition(static_cast<float>(-x), 0);
    scrollBackground(background, backgroundSet, x);
}

// The result stays empty until everything has succeeded, so a null root is the sign of failure and
// error says why.
MapPreview buildMapPreview(int id, int cameraX, std::string& error) {
    MapPreview p;
    RefPtr<ld::TMXTiledMap> map = loadPreviewMap(id, error);
    if (!map) {
        return p;
    }
    const int width = static_cast<int>(map->getMapSize().width * map->getTileSize().width);
    // A map of 100 tiles of 32 px is 3200 px wide and allows camera x 0 to 2400. A map narrower
    // than the screen makes maxX negative, so even camera x 0 is refused.
    const int maxX = width - kScreenWidth;
    if (cameraX < 0 || cameraX > maxX) {
        error = "map " + std::to_string(id) + ": camera x " + std::to_string(cameraX) +
                " is outside 0.." + std::to_string(maxX < 0 ? 0 : maxX) + " (the map is " +
                std::to_string(width) + " px wide)";
        return p;
    }
    const int set = backgroundSetForMap(id);
    RefPtr<Node> back = buildBackground(set, cameraX, error);
    if (!back) {
        return p;
    }
    RefPtr<Node> root = Node::create();
    RefPtr<Node> world = Node::create();
    RefPtr<Node> objects = Node::create();
    world->addChild(map.get());
    world->addChild(objects.get());
    if (!addMapObjects(objects.get(), *map, error)) {
        return p;
    }
    // The background is added before the world so that the map and its objects are drawn over it.
    root->addChild(back.get());
    root->addChild(world.get());
    // Holding root keeps the whole tree alive after the local references go; world and background
    // are nodes inside it.
    p.root = root;
    p.world = world.get();
    p.background = back.get();
    p.backgroundSet = set;
    p.maxCameraX = maxX;
    // Must come after the fields are set, because moveCamera() works on world, background and
    // backgroundSet.
    p.moveCamera(cameraX);
    return p;
}

// Draws the tree once into a canvas of the given size and writes that as a PNG. Either a missing
// canvas or a failed write returns false with the reason in error.
bool saveScreenshot(Node* root, const std::string& path, int width, int height,
                    std::string& error) {
    auto canvas = ld::OffscreenCanvas::create(width, height);
    if (!canvas) {
        error = "no offscreen canvas of " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    canvas->drawScene(root);
    if (!canvas->savePng(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace tool
