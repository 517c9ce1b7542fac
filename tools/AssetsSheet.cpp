#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Layer.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "tools/Command.h"
#include "tools/MapPreviewScene.h"

namespace tool {
namespace {

using ld::RefPtr;

constexpr const char* kUsage = "--screenshot FILE [--manifest FILE] [--resources DIR]";
// Big pictures (backgrounds, screens) are shown reduced so that the sheet stays reviewable.
constexpr float kLargest = 200;
constexpr float kGap = 10;
constexpr float kLabelSize = 11;

int usage(const std::string& why) {
    std::fprintf(stderr, "assets sheet: %s\nusage: lantern-tool assets sheet %s\n", why.c_str(),
                 kUsage);
    return 2;
}

struct Entry {
    std::string path;   // the manifest's path: a picture, or "ATLAS.plist#FRAME.png"
    std::string atlas;  // empty for a picture
    std::string frame;
};

// The pictures and frames a reviewer looks at: every picture, every frame, and the
// textures that are no atlas's picture (the maps' tileset). An atlas picture is its frames.
bool readEntries(const std::string& manifest, std::vector<Entry>& out, std::string& error) {
    std::ifstream in(manifest);
    if (!in) {
        error = "cannot read " + manifest;
        return false;
    }
    std::vector<std::pair<std::string, std::string>> rows;
    std::set<std::string> atlases;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        std::string path;
        std::string kind;
        std::getline(cells, path, '\t');
        std::getline(cells, kind, '\t');
        rows.emplace_back(path, kind);
        if (kind == "atlas") {
            atlases.insert(path);
        }
    }
    for (const auto& [path, kind] : rows) {
        const bool atlasPicture =
            path.size() > 4 && atlases.count(path.substr(0, path.size() - 4) + ".plist");
        if (kind == "picture" || (kind == "texture" && !atlasPicture)) {
            out.push_back({path, {}, {}});
        } else if (kind == "frame") {
            const size_t hash = path.find('#');
            if (hash == std::string::npos) {
                error = manifest + ": frame row without '#': " + path;
                return false;
            }
            out.push_back({path, path.substr(0, hash), path.substr(hash + 1)});
        }
    }
    return true;
}

std::vector<std::string> folders(const std::string& path) {
    std::vector<std::string> out;
    std::istringstream in(path);
    std::string part;
    while (std::getline(in, part, '/')) {
        out.push_back(part);
    }
    out.pop_back();  // the file itself
    return out;
}

// A picture by its file name, a frame by its name; a frame name that several atlases use
// ("jump_1.png" of each role) also gets the first folder that tells its atlas apart.
std::string shortName(const Entry& e, const std::vector<Entry>& all) {
    if (e.atlas.empty()) {
        const size_t slash = e.path.rfind('/');
        return slash == std::string::npos ? e.path : e.path.substr(slash + 1);
    }
    const std::vector<std::string> mine = folders(e.atlas);
    size_t first = mine.size();
    for (const Entry& other : all) {
        if (other.frame != e.frame || other.atlas == e.atlas) {
            continue;
        }
        const std::vector<std::string> theirs = folders(other.atlas);
        size_t i = 0;
        while (i < mine.size() && i < theirs.size() && mine[i] == theirs[i]) {
            ++i;
        }
        first = std::min(first, i);
    }
    return first < mine.size() ? mine[first] + " " + e.frame : e.frame;
}

struct Cell {
    std::string path;
    RefPtr<ld::Sprite> picture;
    RefPtr<ld::Label> label;
    float scale = 1;
    float width = 0;  // the cell: the larger of the picture and its name
    float pictureHeight = 0;
    float x = 0, top = 0;
};

// Rows from the top, left to right; returns the height used.
float shelve(std::vector<Cell>& cells, float width) {
    float x = kGap;
    float top = kGap;
    float rowHeight = 0;
    for (Cell& c : cells) {
        const float h = c.pictureHeight + 2 + c.label->getContentSize().height;
        if (x + c.width + kGap > width && x > kGap) {
            x = kGap;
            top += rowHeight + kGap;
            rowHeight = 0;
        }
        c.x = x;
        c.top = top;
        x += c.width + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    return top + rowHeight + kGap;
}

int runSheet(const std::vector<std::string>& args) {
    ToolOptions o = ToolOptions::parse(args, {"--screenshot", "--manifest", "--resources"});
    if (!o.error.empty()) {
        return usage(o.error);
    }
    if (!o.positional.empty()) {
        return usage("unexpected " + o.positional[0]);
    }
    if (!o.has("--screenshot")) {
        return usage("--screenshot FILE is needed");
    }
    useResources(o);
    const std::string manifest =
        o.has("--manifest") ? o.get("--manifest") : LD_SOURCE_ROOT "/assets/manifest.tsv";
    std::vector<Entry> entries;
    std::string error;
    if (!readEntries(manifest, entries, error)) {
        std::fprintf(stderr, "assets sheet: %s\n", error.c_str());
        return 1;
    }

    // Atlases of different scenes share frame names, so one atlas is loaded at a time; the
    // sprites keep their frames.
    auto& frames = ld::SpriteFrameCache::getInstance();
    std::string loaded;
    std::vector<std::string> missing;
    std::vector<Cell> cells;
    for (const Entry& e : entries) {
        RefPtr<ld::Sprite> s;
        if (e.atlas.empty()) {
            s = ld::Sprite::create(e.path);
        } else {
            if (e.atlas != loaded) {
                frames.removeSpriteFrames();
                loaded = e.atlas;
                if (!frames.addSpriteFramesWithFile(e.atlas)) {
                    missing.push_back("atlas " + e.atlas);
                }
            }
            if (frames.hasSpriteFrame(e.frame)) {
                s = ld::Sprite::createWithSpriteFrameName(e.frame);
            }
        }
        if (!s) {
            missing.push_back(e.path);
            continue;
        }
        Cell c;
        c.path = e.path;
        c.picture = s;
        const ld::Size size = s->getContentSize();
        c.scale = std::min(1.0f, kLargest / std::max({size.width, size.height, 1.0f}));
        c.pictureHeight = size.height * c.scale;
        c.label = ld::Label::createWithSystemFont(shortName(e, entries), "Arial", kLabelSize);
        c.label->setColor({255, 255, 255});
        c.width = std::max(size.width * c.scale, c.label->getContentSize().width);
        cells.push_back(std::move(c));
    }
    frames.removeSpriteFrames();
    if (!missing.empty()) {
        for (const std::string& m : missing) {
            std::fprintf(stderr, "assets sheet: missing %s\n", m.c_str());
        }
        std::fprintf(stderr, "assets sheet: %zu of the manifest's pictures cannot be loaded\n",
                     missing.size());
        return 1;
    }

    // The narrowest board of the design area's shape (5 : 3) that holds every cell; it is
    // drawn on a target of its own size, so that pictures show pixel for pixel.
    float width = 1200;
    while (shelve(cells, width) > width * 3 / 5) {
        width += 100;
    }
    const float height = width * 3 / 5;
    auto root = ld::Node::create();
    auto board = ld::LayerColor::create({96, 90, 110, 255}, width, height);
    board->setScale(800 / width);
    root->addChild(board.get());
    for (Cell& c : cells) {
        const ld::Size size = c.picture->getContentSize();
        const float w = size.width * c.scale;
        const float bottom = height - c.top - c.pictureHeight;
        // The frame's own box, so trimmed frames show their full size.
        auto box = ld::LayerColor::create({116, 110, 130, 255}, w, c.pictureHeight);
        box->setPosition(c.x, bottom);
        board->addChild(box.get());
        c.picture->setAnchorPoint({0, 0});
        c.picture->setScale(c.scale);
        c.picture->setPosition(c.x, bottom);
        board->addChild(c.picture.get());
        c.label->setAnchorPoint({0, 1});
        c.label->setPosition(c.x, bottom - 2);
        board->addChild(c.label.get());
    }
    const int pw = static_cast<int>(width);
    if (!saveScreenshot(root.get(), o.get("--screenshot"), pw, pw * 3 / 5, error)) {
        std::fprintf(stderr, "assets sheet: %s\n", error.c_str());
        return 1;
    }
    for (const Cell& c : cells) {
        std::printf("%s\n", c.path.c_str());
    }
    std::printf("%zu pictures and frames on %dx%d: %s\n", cells.size(), pw, pw * 3 / 5,
                o.get("--screenshot").c_str());
    return 0;
}

const Registration kSheet{
    {"assets", "sheet", kUsage,
     "every picture and frame of the manifest with its name, drawn by the engine, into one PNG "
     "(printing each path)",
     runSheet}};

}  // namespace
}  // namespace tool
