#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EffectsFixture.h"
#include "TmxFixture.h"
#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "platform/app/MessageBox.h"
#include "platform/core/Current.h"
#include "world/GameCamera.h"
#include "world/GameMap.h"
#include "world/MDAnimation.h"
#include "world/RunHooks.h"
#include "world/SkillManage.h"

namespace ld::test {

/// A run's world without the run: a map published as the run's, shown in the running scene,
/// the run's hooks answered by the fixture (a game clock the test sets, the runner's sprint
/// kind and flight, a record of the registry's map changes), small tables, and in-memory
/// pictures and frames for every object and projectile.
class WorldFixture : public EffectsFixture {
protected:
    static inline int64_t gameMs = 0;
    static inline int sprintKind = 0;
    static inline bool inFlight = false;
    static inline std::vector<std::pair<int, int>> mapChanges;

    void SetUp() override {
        EffectsFixture::SetUp();
        MessageBox::clearRecorded();
        gameMs = 0;
        sprintKind = 0;
        inFlight = false;
        mapChanges.clear();
        RunHooks::gameClock = [] { return gameMs; };
        RunHooks::runnerSprintKind = [] { return sprintKind; };
        RunHooks::runnerHoldsMapChain = [] { return inFlight; };
        Role::destroyInstance();
        Role::getInstance()->gameMode = 1;
        installSkills(14);
        installLevels({});
        for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 13}) {
            addPicture("item/item_" + std::to_string(kind) + ".png", 48, 48);
        }
        for (const char* p : {"skill/skill_1.png", "skill/skill_2.png", "skill/skill_3.png",
                              "skill/skill_4.png", "skill/skill_5.png", "skill/skill_6.png"}) {
            addPicture(p, 48, 48);
        }
        addPicture("skill/skill_7.png", 48, 48);
        for (const char* p : {"skill/skill_8.png", "skill/skill_8_1.png", "skill/skill_8_2.png"}) {
            addPicture(p, 100, 45);
        }
        addPicture("action/enemy/enemyE.png", 96, 100);
        addFrames("enemyA", 4, 80, 90);
        addFrames("enemyB", 4, 60, 90);
        addFrames("enemyC", 4, 70, 70);
        addFrames("enemyD", 4, 200, 180);
        addFrames("attackExplode", 5, 60, 60);
        addFrames("bombEffect", 5, 100, 100);
        map = GameMap::create();
        mapPublished.publish(map.get());
        map->setDisplayContainer(scene);
        GameCamera::getInstance()->setCamera(24 * 200, 480, 800, 480);
    }

    void TearDown() override {
        SkillManage::getInstance()->clear();
        if (map) {
            map->setDisplayContainer(nullptr);
        }
        mapPublished.withdraw();
        map = nullptr;
        RunHooks::gameClock = nullptr;
        RunHooks::runnerSprintKind = nullptr;
        RunHooks::runnerHoldsMapChain = nullptr;
        RunHooks::boostFlag = nullptr;
        GameData::clear();
        Role::destroyInstance();
        GameCamera::getInstance()->setCamera(0, 480, 800, 480);
        EffectsFixture::TearDown();
    }

    /// The map changes made so far, (new id, old id), oldest first.
    const std::vector<std::pair<int, int>>& changes() {
        if (map) {
            for (const GameMap::MapChange& c : map->takeMapChanges()) {
                mapChanges.emplace_back(c.newId, c.oldId);
            }
        }
        return mapChanges;
    }
    void clearChanges() {
        changes();
        mapChanges.clear();
    }

    /// Writes a file below the resource root.
    void writeResource(const std::string& name, const std::string& contents) const {
        std::filesystem::path p = root() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << contents;
    }

    /// A map file "map/<id>.tmx" of the given width with solid ground along the bottom row.
    void writeFlatMap(int id, int columns) const {
        writeResource(CustomMap::mapFileName(id), tmx::flatMap(columns));
    }

    static void installSkills(int speed) {
        StdSkillProvider::Records rows;
        rows.push_back(std::make_unique<StdSkill>(StdSkill{1, 1, 1, 200, speed}));
        GameData::install(GameData::pStdSkillProvider,
                          std::make_unique<StdSkillProvider>(std::move(rows)));
    }

    /// Levels 1 … stars.size() with the given stars.
    static void installLevels(const std::vector<int>& stars) {
        StdLevelProvider::Records rows;
        for (size_t i = 0; i < stars.size(); ++i) {
            auto level = std::make_unique<StdLevel>();
            level->id = static_cast<int>(i) + 1;
            level->star = stars[i];
            rows.push_back(std::move(level));
        }
        GameData::install(GameData::pStdLevelProvider,
                          std::make_unique<StdLevelProvider>(std::move(rows)));
    }

    /// Shows a flat campaign map as the current map, so that the terrain probes answer.
    void showFlatLevel(int id, int columns) {
        writeFlatMap(id, columns);
        writeFlatMap(CustomMap::kAwardMapId, 60);
        Role::getInstance()->gameMode = 1;
        map->showMap(id);
    }

    [[nodiscard]] static bool hasChild(const Node* parent, const Node* child) {
        return child && child->getParent() == parent;
    }

    /// Children of the map's effect layer that play the named animation.
    [[nodiscard]] int explosions(const std::string& name) const {
        int n = 0;
        for (const auto& c : map->getEffectLayer()->getChildren()) {
            if (auto* a = dynamic_cast<MDAnimation*>(c.get()); a && a->getAnimationName() == name) {
                ++n;
            }
        }
        return n;
    }

    [[nodiscard]] static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const auto& c : audio().calls()) {
            if (c.op == RecordingAudioEngine::Call::Op::PlayEffect) {
                files.push_back(c.file);
            }
        }
        return files;
    }

    RefPtr<GameMap> map;
    ld::Current<GameMap*> mapPublished{GameMap::DefaultInstance};
};

}  // namespace ld::test
