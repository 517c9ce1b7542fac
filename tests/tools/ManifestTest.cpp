#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Gallery.h"
#include "platform/files/FileUtils.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/sprite/SpriteAtlas.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"

namespace ld {
namespace {

const std::string kManifestResources = std::string(LD_SOURCE_ROOT) + "/Resources";

struct Row {
    int line = 0;
    std::vector<std::string> cells;
    const std::string& path() const { return cells[0]; }
    const std::string& kind() const { return cells[1]; }
    const std::string& size() const { return cells[3]; }
};

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, '\t')) {
        out.push_back(cell);
    }
    if (!line.empty() && line.back() == '\t') {
        out.emplace_back();
    }
    return out;
}

struct Manifest {
    std::string header;
    std::vector<Row> rows;
};

Manifest readManifest() {
    Manifest m;
    std::ifstream in(std::string(LD_SOURCE_ROOT) + "/assets/manifest.tsv");
    std::string line;
    std::getline(in, m.header);
    for (int n = 2; std::getline(in, line); ++n) {
        m.rows.push_back(Row{n, splitTabs(line)});
    }
    return m;
}

std::string sizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

bool isPictureKind(const std::string& kind) {
    return kind == "picture" || kind == "texture";
}

class ManifestTest : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::getInstance().setResourceRoot(kManifestResources); }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setResourceRoot({});
    }
    Manifest manifest = readManifest();
};

TEST_F(ManifestTest, IsWellFormed) {
    EXPECT_EQ(manifest.header, "path\tkind\tdescription\tsize\tloaded_by");
    ASSERT_FALSE(manifest.rows.empty());
    std::set<std::string> seen;
    for (const Row& r : manifest.rows) {
        SCOPED_TRACE("manifest line " + std::to_string(r.line));
        ASSERT_EQ(r.cells.size(), 5u) << "wants five tab-separated cells";
        for (const std::string& c : r.cells) {
            EXPECT_FALSE(c.empty());
        }
        EXPECT_TRUE(seen.insert(r.path()).second) << "listed twice: " << r.path();
        const std::string name = r.path().substr(0, r.path().find('#'));
        EXPECT_FALSE(FileUtils::checkName(name).has_value()) << "not a game name: " << name;
    }
}

// Everything below reports every bad entry at once, by name, instead of stopping at the first.

TEST_F(ManifestTest, EveryListedFileExists) {
    std::vector<std::string> missing;
    for (const Row& r : manifest.rows) {
        if (r.cells.size() == 5 && r.kind() != "frame" &&
            !FileUtils::getInstance().exists(r.path())) {
            missing.push_back(r.path());
        }
    }
    EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
}

TEST_F(ManifestTest, EveryPictureDecodesAtItsListedSize) {
    int checked = 0;
    for (const Row& r : manifest.rows) {
        if (r.cells.size() != 5 || !isPictureKind(r.kind())) {
            continue;
        }
        RefPtr<Texture> t = TextureCache::getInstance().addImage(r.path());
        if (t == nullptr) {
            ADD_FAILURE() << r.path() << " does not decode";
            continue;
        }
        EXPECT_EQ(sizeText(t->getPixelsWide(), t->getPixelsHigh()), r.size()) << r.path();
        TextureCache::getInstance().removeAllTextures();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(ManifestTest, EveryFrameIsFoundByNameInItsAtlasWithItsListedSize) {
    std::map<std::string, std::vector<const Row*>> byAtlas;
    for (const Row& r : manifest.rows) {
        if (r.cells.size() == 5 && r.kind() == "frame") {
            const size_t hash = r.path().find('#');
            ASSERT_NE(hash, std::string::npos) << "frame rows are ATLAS#FRAME: " << r.path();
            byAtlas[r.path().substr(0, hash)].push_back(&r);
        }
    }
    ASSERT_FALSE(byAtlas.empty());
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    for (const auto& [plist, rows] : byAtlas) {
        // One atlas at a time: the roles' atlases share frame names on purpose.
        cache.removeSpriteFrames();
        if (!cache.addSpriteFramesWithFile(plist)) {
            ADD_FAILURE() << plist << " does not load";
            continue;
        }
        for (const Row* r : rows) {
            const std::string name = r->path().substr(plist.size() + 1);
            RefPtr<SpriteFrame> f =
                cache.hasSpriteFrame(name) ? cache.getSpriteFrameByName(name) : nullptr;
            if (f == nullptr) {
                ADD_FAILURE() << plist << " has no frame " << name;
                continue;
            }
            const Size s = f->getOriginalSize();
            EXPECT_EQ(sizeText(static_cast<int>(s.width), static_cast<int>(s.height)), r->size())
                << r->path();
        }
    }
}

TEST_F(ManifestTest, EveryFrameOfAListedAtlasIsListed) {
    std::set<std::string> listed;
    std::vector<std::string> atlases;
    for (const Row& r : manifest.rows) {
        if (r.cells.size() == 5) {
            listed.insert(r.path());
            if (r.kind() == "atlas") {
                atlases.push_back(r.path());
            }
        }
    }
    for (const std::string& plist : atlases) {
        Result<SpriteAtlas> a = SpriteAtlas::readFile(kManifestResources + "/" + plist);
        ASSERT_TRUE(a.ok()) << a.error().text();
        for (const AtlasFrame& f : a->frames) {
            EXPECT_TRUE(listed.count(plist + "#" + f.name)) << plist << "#" << f.name;
        }
    }
}

// A nine-slice picture stretches its middle columns and rows; any detail there would smear.
// The rows say "nine-slice WxH insets (x, y, w, h)"; every column inside x..x+w must equal
// the first, and likewise the rows inside y..y+h.
TEST_F(ManifestTest, NineSlicePicturesArePlainWhereTheyStretch) {
    const std::regex insets(R"(nine-slice \d+x\d+ insets \((\d+), (\d+), (\d+), (\d+)\))");
    int checked = 0;
    for (const Row& r : manifest.rows) {
        std::smatch m;
        if (r.cells.size() != 5 || !std::regex_search(r.cells[2], m, insets)) {
            continue;
        }
        SCOPED_TRACE(r.path());
        RefPtr<Texture> t = TextureCache::getInstance().addImage(r.path());
        ASSERT_NE(t, nullptr);
        const int x = std::stoi(m[1]), y = std::stoi(m[2]), w = std::stoi(m[3]),
                  h = std::stoi(m[4]);
        ASSERT_LE(x + w, t->getPixelsWide());
        ASSERT_LE(y + h, t->getPixelsHigh());
        auto same = [](Color4B a, Color4B b) {
            return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 &&
                   std::abs(a.b - b.b) <= 2 && std::abs(a.a - b.a) <= 2;
        };
        for (int cx = x + 1; cx < x + w; ++cx) {
            for (int py = 0; py < t->getPixelsHigh(); ++py) {
                if (!same(t->pixelAt(cx, py), t->pixelAt(x, py))) {
                    ADD_FAILURE() << "column " << cx << " differs from column " << x << " at row "
                                  << py;
                    cx = x + w;
                    break;
                }
            }
        }
        for (int cy = y + 1; cy < y + h; ++cy) {
            for (int px = 0; px < t->getPixelsWide(); ++px) {
                if (!same(t->pixelAt(px, cy), t->pixelAt(px, y))) {
                    ADD_FAILURE() << "row " << cy << " differs from row " << y << " at column "
                                  << px;
                    cy = y + h;
                    break;
                }
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 10);
}

// The atlases each scene preloads together. Frames are looked up by name alone, so two atlases
// of one scene that share a frame name would show the wrong picture.
std::vector<std::vector<std::string>> preloadLists() {
    std::vector<std::string> menu{"action/role1/paobu/paobu1",
                                  "action/role2/paobu/paobu2",
                                  "action/role3/paobu/paobu3",
                                  "effect/paobu1/paobuEffect1",
                                  "effect/paobu2/paobuEffect2",
                                  "effect/paobu3/paobuEffect3",
                                  "ui/number/green",
                                  "ui/number/golden",
                                  "ui/number/yellow"};
    std::vector<std::vector<std::string>> lists{menu};
    for (int role = 1; role <= 3; ++role) {
        const std::string r = std::to_string(role);
        lists.push_back({"effect/bombEffect/bombEffect", "effect/roleDaoDanEffect/roleDaoDanEffect",
                         "effect/roleWuDiEffect/roleWuDiEffect",
                         "effect/attackExplode/attackExplode", "effect/sprint/sprint",
                         "action/role" + r + "/paobu/paobu" + r, "action/role" + r + "/down/down",
                         "action/role" + r + "/fangun/fangun", "action/role" + r + "/jump/jump",
                         "action/role" + r + "/attack/attack",
                         "effect/paobu" + r + "/paobuEffect" + r, "action/enemy/enemyA/enemyA",
                         "action/enemy/enemyB/enemyB", "action/enemy/enemyC/enemyC",
                         "action/enemy/enemyD/enemyD", "effect/fireworks1/fireworks1",
                         "effect/fireworks2/fireworks2", "effect/fireworks3/fireworks3"});
    }
    lists.push_back({"ui/number/golden", "effect/fireworks1/fireworks1",
                     "effect/fireworks2/fireworks2", "effect/fireworks3/fireworks3"});
    return lists;
}

TEST_F(ManifestTest, PreloadedAtlasesAreListedAndShareNoFrameName) {
    std::set<std::string> listed;
    for (const Row& r : manifest.rows) {
        listed.insert(r.path());
    }
    for (const std::vector<std::string>& list : preloadLists()) {
        std::map<std::string, std::string> owner;
        for (const std::string& base : list) {
            EXPECT_TRUE(listed.count(base + ".plist")) << base << ".plist";
            EXPECT_TRUE(listed.count(base + ".png")) << base << ".png";
            Result<SpriteAtlas> a =
                SpriteAtlas::readFile(kManifestResources + "/" + base + ".plist");
            if (!a.ok()) {
                ADD_FAILURE() << a.error().text();
                continue;
            }
            for (const AtlasFrame& f : a->frames) {
                auto [it, fresh] = owner.emplace(f.name, base);
                EXPECT_TRUE(fresh) << f.name << " is in " << it->second << " and " << base;
            }
        }
    }
}

// A picture the game shows flipped would show any character in it backwards: each one the
// gallery's windows, panels and buttons flip is marked so in the manifest, and the art step
// refuses text on those.
TEST_F(ManifestTest, EveryPictureShownFlippedIsOneMarkedToCarryNoText) {
    std::set<std::string> mirrored;
    for (const Row& r : manifest.rows) {
        if (r.cells.size() > 2 &&
            r.cells[2].find("(shown mirrored, so it carries no text)") != std::string::npos) {
            mirrored.insert(r.path());
        }
    }
    Director::getInstance()->reset();
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    ASSERT_TRUE(Gallery::buildBoard(scene.get()));
    std::set<std::string> flipped;
    std::function<void(Node*)> walk = [&](Node* n) {
        auto* sprite = dynamic_cast<Sprite*>(n);
        if (sprite && sprite->getTexture() &&
            (n->isFlippedX() || n->isFlippedY() || n->getScaleX() < 0 || n->getScaleY() < 0)) {
            flipped.insert(sprite->getTexture()->name());
        }
        for (const auto& child : n->getChildren()) {
            walk(child.get());
        }
    };
    walk(scene.get());
    Director::getInstance()->reset();
    EXPECT_GE(flipped.size(), 3u);
    for (const std::string& name : flipped) {
        EXPECT_TRUE(mirrored.count(name)) << name << " is shown flipped";
    }
}

}  // namespace
}  // namespace ld
