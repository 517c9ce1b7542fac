// The run's world on the busiest screen of the shipped maps, one frame at a time: the driver,
// the runner's step, the enemies and items, the four collision passes and the projectiles in
// flight, with the frame's actions. Reports the time per frame and the heap allocations per
// frame in steady state.
#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include <filesystem>
#include <memory>

#include "SilentAudio.h"
#include "app/CommandLine.h"
#include "app/RunShortcut.h"
#include "data/GameData.h"
#include "data/ResourceLoader.h"
#include "data/Role.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/MessageBox.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Director.h"
#include "platform/store/KeyValueStore.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "world/GameCamera.h"
#include "world/GameResource.h"
#include "world/SkillManage.h"

namespace {

using namespace ld;

// args: the level, and the camera x of its busiest screen on which the runner stands on
// ground (level 4: 44 objects on screen, 9 of them enemies; level 9: 38 objects with the
// bomb-throwing and the big enemies).
void BM_RunWorldFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const int cameraX = static_cast<int>(state.range(1));
    std::filesystem::path save = std::filesystem::temp_directory_path() / "ld-bench-run-world";
    std::filesystem::remove_all(save);
    Log::setQuiet(true);
    MessageBox::setRecording(true);
    KeyValueStore::closeInstance();
    KeyValueStore::setDirectory(save);
    AudioEngine::install(std::make_unique<SilentAudio>());
    Clock::useVirtual(1'798'070'400'000);
    Director::getInstance()->reset();
    if (!ResourceLoader::LoaderRes()) {
        state.SkipWithError("the data tables cannot be read");
        return;
    }
    GameData::initModels();
    RunShortcut::prepareProfile({false, level}, 1);
    GameResource::getInstance()->LoadGameRes();
    GameScene::skipTutorial = true;
    auto scene = GameScene::createScene();
    Director::getInstance()->runWithScene(scene.get());
    HeadlessBackend backend(Script{}, -1);
    FrameLoop loop(backend, nullptr);

    LocalPlayer* runner = LocalPlayer::defaultLocalPlayer;
    const int runnerX = cameraX + LocalPlayer::kScreenAnchor;
    // The runner runs its whole step every frame; the bench puts it back at the same point
    // before each, so that the screen stays the busiest one.
    auto frame = [&] {
        runner->setMapXY(runnerX, runner->getMapY());
        runner->setInvincible(true, 1 << 30);
        loop.step();
    };
    runner->setRoleMapPoint(runnerX, 144, 1);
    runner->setMapXY(runnerX, 144);
    // Warm up: everything on screen is attached, has animated and has met the runner once.
    for (int i = 0; i < 256; ++i) {
        frame();
    }
    long long before = benchAllocations();
    long long allocatingFrames = 0;
    for (auto _ : state) {
        long long at = benchAllocations();
        frame();
        allocatingFrames += benchAllocations() != at ? 1 : 0;
    }
    long long allocations = benchAllocations() - before;
    auto perFrame = [&](double n) {
        return benchmark::Counter(n / static_cast<double>(state.iterations()));
    };
    state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
    // Explosions (a bomb on the ground, a missile) make their effect nodes; every other frame
    // should allocate nothing.
    state.counters["allocating_frames"] = perFrame(static_cast<double>(allocatingFrames));
    const LogicManager* world = LogicManager::defineLogicManager;
    state.counters["enemies_on_screen"] = world->countLiveEnemies();
    state.counters["items_on_screen"] = world->countLiveItems();
    state.counters["camera_x"] = GameCamera::getInstance()->getX();

    scene = nullptr;
    Director::getInstance()->reset();
    GameScene::skipTutorial = false;
    GameData::clear();
    Role::destroyInstance();
    KeyValueStore::closeInstance();
    KeyValueStore::setDirectory({});
    AudioEngine::install(nullptr);
    Clock::useSystem();
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_RunWorldFrame)->Args({4, 1344})->Args({9, 2544})->Unit(benchmark::kMicrosecond);

}  // namespace
