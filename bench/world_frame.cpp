// The world of a run on the busiest shipped map (the most enemies and items on one screen):
// enemies with their animations and bombs, items, the four projectile pools and the parallax
// background, stepped once per frame as the registry steps them. Reports the time per frame
// and the heap allocations per frame in steady state. bench_run_world adds the driver, the
// runner and the registry's collision passes.
#include <benchmark/benchmark.h>
#include <cstdio>

#include "AllocationCount.h"

#include <filesystem>
#include <string>
#include <vector>

#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "platform/action/ActionManager.h"
#include "platform/core/Clock.h"
#include "platform/core/Current.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tilemap/TMXTiledMap.h"
#include "world/Enemy.h"
#include "world/GameCamera.h"
#include "world/GameItem.h"
#include "world/GameMap.h"
#include "world/GameResource.h"
#include "world/RunHooks.h"
#include "world/SkillManage.h"

namespace {

using namespace ld;

constexpr float kDt = 1.0f / 32;
int64_t g_gameMs = 0;

struct Objects {
    std::vector<RefPtr<Enemy>> enemies;
    std::vector<RefPtr<GameItem>> items;
};

int snap(const ValueMap& o, const char* key) {
    auto it = o.find(key);
    int v = it == o.end() ? 0 : static_cast<int>(it->second.intOr(0));
    return v - v % 24;
}

int code(const ValueMap& o) {
    auto it = o.find("id");
    return it == o.end() ? 0 : static_cast<int>(it->second.intOr(0));
}

// The map's objects as the registry builds them from its groups.
Objects build(const TMXTiledMap& map) {
    Objects objects;
    if (const TmxObjectGroup* group = map.getObjectGroup("enemy")) {
        int index = 0;
        for (const ValueMap& o : group->objects) {
            int kind = code(o) > 10 ? code(o) - 10 : code(o);
            RefPtr<Enemy> e = Enemy::create();
            e->initEnemy(kind, ++index, snap(o, "x"), snap(o, "y"), 1);
            e->setIsExist(true);
            objects.enemies.push_back(e);
        }
    }
    if (const TmxObjectGroup* group = map.getObjectGroup("item")) {
        int index = 0;
        for (const ValueMap& o : group->objects) {
            if (RefPtr<GameItem> item =
                    GameItem::create(code(o), snap(o, "x"), snap(o, "y"), ++index)) {
                objects.items.push_back(item);
            }
        }
    }
    return objects;
}

struct Busiest {
    int mapId = 0;
    int cameraX = 0;
    int count = 0;
};

Busiest findBusiest() {
    Busiest best;
    for (int id = 1; id <= 20; ++id) {
        auto map = TMXTiledMap::createWithResource(CustomMap::mapFileName(id));
        if (!map) {
            continue;
        }
        Objects objects = build(*map);
        const int width = static_cast<int>(map->getMapSize().width * 24);
        for (int x = 0; x + 800 <= width; x += 24) {
            int n = 0;
            for (const auto& e : objects.enemies) {
                n += e->getMapX() >= x && e->getMapX() <= x + 800 ? 1 : 0;
            }
            for (const auto& i : objects.items) {
                n += i->getMapX() >= x && i->getMapX() <= x + 800 ? 1 : 0;
            }
            if (n > best.count) {
                best = {id, x, n};
            }
        }
    }
    return best;
}

struct World {
    RefPtr<Scene> scene;
    RefPtr<GameMap> map;
    ld::Current<GameMap*> mapPublished{GameMap::DefaultInstance};
    Objects objects;
    Busiest busiest;
    std::filesystem::path saveDir;

    World() {
        Clock::useVirtual(0);
        saveDir = std::filesystem::temp_directory_path() / "lantern-dash-bench-world";
        std::filesystem::create_directories(saveDir);
        KeyValueStore::setDirectory(saveDir);
        Director::getInstance()->reset();
        if (!ResourceLoader::LoaderRes()) {
            std::fprintf(stderr, "the data tables cannot be read\n");
        }
        Role::getInstance()->gameMode = 1;
        // Headless audio records every call; what it keeps is not the world's cost.
        UserData::saveSound(false);
        GameResource::getInstance()->LoadGameRes();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        RunHooks::gameClock = [] { return g_gameMs; };
        busiest = findBusiest();
        map = GameMap::create();
        mapPublished.publish(map.get());
        map->setDisplayContainer(scene.get());
        Role::getInstance()->levelId = busiest.mapId;
        map->showMap(busiest.mapId);
        objects = build(*map->getCurrentMap());
        SkillManage* skills = SkillManage::getInstance();
        skills->createCommomBullet();
        skills->createAdvancedBullet();
        skills->createBomb();
        skills->createEnemyGMissile();
    }
    ~World() {
        SkillManage::getInstance()->clear();
        objects = {};
        map->setDisplayContainer(nullptr);
        mapPublished.withdraw();
        RunHooks::gameClock = nullptr;
        Director::getInstance()->reset();
        KeyValueStore::closeInstance();
        std::filesystem::remove_all(saveDir);
        Clock::useSystem();
    }

    void placeCamera(int x) {
        GameCamera* camera = GameCamera::getInstance();
        camera->x = x;
        camera->scrolling = true;
        map->moveMap(x, 0);
    }

    // One frame of the world as the registry steps it, then the engine's animations.
    void frame() {
        g_gameMs += 32;
        for (const auto& e : objects.enemies) {
            if (e->getIsExist()) {
                e->update(kDt);
            }
        }
        SkillManage::getInstance()->update(kDt);
        for (const auto& i : objects.items) {
            if (i->getIsExist()) {
                i->update(kDt);
            }
        }
        Director::getInstance()->getActionManager()->update(kDt);
    }

    [[nodiscard]] int onScreen() const {
        int n = 0;
        for (const auto& e : objects.enemies) {
            n += e->getIsAppear() ? 1 : 0;
        }
        for (const auto& i : objects.items) {
            n += i->getIsAppear() ? 1 : 0;
        }
        return n;
    }
};

void report(benchmark::State& state, const World& w, long long allocations) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["map"] = w.busiest.mapId;
    state.counters["objects_on_screen"] = w.onScreen();
    state.counters["projectiles"] = SkillManage::getInstance()->countInFlight();
}

// The camera held over the busiest screen: every object there attached, animating, and the
// bat imps' bombs falling and exploding.
void BM_WorldBusiestScreen(benchmark::State& state) {
    World w;
    w.placeCamera(w.busiest.cameraX);
    for (int i = 0; i < 256; ++i) {
        w.frame();
    }
    long long before = benchAllocations();
    for (auto _ : state) {
        w.frame();
    }
    report(state, w, benchAllocations() - before);
}
BENCHMARK(BM_WorldBusiestScreen)->Unit(benchmark::kMicrosecond);

// The same screen under fire: a bullet of each pool every fourth frame, a bomb every eighth
// and a missile every 32nd, so projectiles fly, hit the ground and explode. Each hit makes
// its explosion, so this one allocates.
void BM_WorldBusiestScreenUnderFire(benchmark::State& state) {
    World w;
    w.placeCamera(w.busiest.cameraX);
    SkillManage* skills = SkillManage::getInstance();
    int n = 0;
    auto step = [&] {
        ++n;
        const int x = w.busiest.cameraX;
        if (n % 4 == 0) {
            skills->fireCommomBullet(x + 224, 184);
            skills->fireAdvancedBullet(x + 224, 200);
        }
        if (n % 8 == 0) {
            skills->fireBomb(x + 100 + (n * 37) % 600, 440);
        }
        if (n % 32 == 0) {
            skills->fireEnemyGMissile(x + 800, 150);
        }
        w.frame();
    };
    for (int i = 0; i < 256; ++i) {
        step();
    }
    long long before = benchAllocations();
    for (auto _ : state) {
        step();
    }
    report(state, w, benchAllocations() - before);
}
BENCHMARK(BM_WorldBusiestScreenUnderFire)->Unit(benchmark::kMicrosecond);

// The camera scrolling the busiest map at the runner's 8 px a frame, from its start to its
// end and again, the objects reset at each pass as the registry resets them.
void BM_WorldScrollBusiestMap(benchmark::State& state) {
    World w;
    const int end = w.map->getMapWidth() - 800;
    int x = 0;
    auto step = [&] {
        x += 8;
        if (x > end) {
            x = 0;
            for (const auto& e : w.objects.enemies) {
                e->disappear();
                e->setReappearSign(1);
                e->reset();
            }
            for (const auto& i : w.objects.items) {
                i->disappear();
                i->reset();
            }
        }
        w.placeCamera(x);
        w.frame();
    };
    for (int i = 0; i < 2 * (end / 8 + 1); ++i) {
        step();
    }
    long long before = benchAllocations();
    for (auto _ : state) {
        step();
    }
    report(state, w, benchAllocations() - before);
}
BENCHMARK(BM_WorldScrollBusiestMap)->Unit(benchmark::kMicrosecond);

}  // namespace
