#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../world/EffectsFixture.h"
#include "../world/TmxFixture.h"
#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "run/CombinationKey.h"
#include "run/GameLogic.h"
#include "run/GameScene.h"
#include "run/GameUILayer.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/SysTime.h"
#include "run/VirKeyLayer.h"
#include "world/CustomMap.h"
#include "world/GameCamera.h"
#include "world/GameMap.h"
#include "world/SkillManage.h"

namespace ld::test {

/// A map written for a run's tests: terrain rows (from the top) and the three object groups,
/// positions in map pixels with y up, as the game reads them.
struct RunMap {
    struct Object {
        int x;
        int y;
        int id;  // enemy code or item kind; unused for revival points
    };
    tmx::Grid terrain;
    std::vector<Object> enemies;
    std::vector<Object> items;
    std::vector<Object> revives;
    bool withRevives = true;

    /// columns wide, solid ground in the six bottom rows: its top is at y = 144, where a
    /// runner starts.
    static RunMap ground(int columns) {
        RunMap m;
        m.terrain = tmx::emptyGrid(columns);
        for (int r = 14; r < 20; ++r) {
            for (int c = 0; c < columns; ++c) {
                m.terrain[static_cast<size_t>(r)][static_cast<size_t>(c)] = tmx::S;
            }
        }
        return m;
    }
    /// Clears the terrain of columns [first, last] (a gap down to the bottom).
    RunMap& gap(int first, int last) {
        for (auto& row : terrain) {
            for (int c = first; c <= last; ++c) {
                row[static_cast<size_t>(c)] = 0;
            }
        }
        return *this;
    }
    /// A solid column of height tiles standing on the ground at column c.
    RunMap& wall(int c, int height) {
        for (int r = 14 - height; r < 14; ++r) {
            terrain[static_cast<size_t>(r)][static_cast<size_t>(c)] = tmx::S;
        }
        return *this;
    }
};

/// A run on hand-made maps: small tables, in-memory pictures and frames for the runner, the
/// objects and the projectiles, and the run scene built and running as the game builds it.
class RunFixture : public EffectsFixture {
protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        Role::destroyInstance();
        UserData::saveFirstGame(false);
        StdSkillProvider::Records skills;
        skills.push_back(std::make_unique<StdSkill>(StdSkill{1, 1, 1, 200, 14}));
        GameData::install(GameData::pStdSkillProvider,
                          std::make_unique<StdSkillProvider>(std::move(skills)));
        setLevelTargets({{{1, 100000}, {0, 0}, {0, 0}}});
        for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 13}) {
            addPicture("item/item_" + std::to_string(kind) + ".png", 48, 48);
        }
        for (int n = 1; n <= 7; ++n) {
            addPicture("skill/skill_" + std::to_string(n) + ".png", 48, 48);
        }
        for (const char* p : {"skill/skill_8.png", "skill/skill_8_1.png", "skill/skill_8_2.png"}) {
            addPicture(p, 100, 45);
        }
        addPicture("action/enemy/enemyE.png", 96, 100);
        // The controls and the HUD, at the sizes of the game's own.
        const struct {
            const char* name;
            int w, h;
        } hud[] = {{"ui/ui/button1_Down.png", 110, 110}, {"ui/ui/button1_Up.png", 110, 110},
                   {"ui/ui/button2_Down.png", 66, 66},   {"ui/ui/button2_Up.png", 66, 66},
                   {"ui/ui/jumpImg.png", 60, 60},        {"ui/ui/attackImg.png", 60, 60},
                   {"ui/ui/daodanImg.png", 40, 40},      {"ui/ui/numBack.png", 44, 22},
                   {"ui/ui/scoreBack.png", 30, 39},      {"ui/ui/pause.png", 56, 56},
                   {"ui/ui/messageImg.png", 56, 56},     {"skill/text_6.png", 124, 29},
                   {"skill/text_7.png", 77, 28},         {"other/skillBuff_3.png", 26, 26},
                   {"other/skillBuff_4.png", 26, 26},    {"other/progress.png", 63, 7},
                   {"skill/alarm.png", 64, 58}};
        for (const auto& p : hud) {
            addPicture(p.name, p.w, p.h);
        }
        addFrames("enemyA", 4, 80, 90);
        addFrames("enemyB", 4, 60, 90);
        addFrames("enemyC", 4, 70, 70);
        addFrames("enemyD", 4, 200, 180);
        for (int role = 1; role <= 3; ++role) {
            addFrames("paobu" + std::to_string(role), 10, 100, 100);
        }
        addFrames("jump", 5, 100, 100);
        addFrames("fangun", 5, 100, 100);
        addFrames("down", 3, 100, 100);
        addFrames("roleDaoDanEffectA", 6, 100, 100);
        addFrames("wudiEffect", 6, 100, 100);
        writeMap(CustomMap::kAwardMapId, RunMap::ground(60));
    }

    void TearDown() override {
        endRun();
        GameData::clear();
        Role::destroyInstance();
        EffectsFixture::TearDown();
    }

    /// Level rows 1 … targets.size(), each with three (type, value) target pairs.
    static void setLevelTargets(const std::vector<std::array<std::array<int, 2>, 3>>& targets) {
        StdLevelProvider::Records rows;
        int id = 0;
        for (const auto& t : targets) {
            auto level = std::make_unique<StdLevel>();
            level->id = ++id;
            level->star = 1;
            level->targetType = t[0][0];
            level->targetCount = t[0][1];
            level->targetType2 = t[1][0];
            level->targetCount2 = t[1][1];
            level->targetType3 = t[2][0];
            level->targetCount3 = t[2][1];
            rows.push_back(std::move(level));
        }
        GameData::install(GameData::pStdLevelProvider,
                          std::make_unique<StdLevelProvider>(std::move(rows)));
    }

    void writeMap(int id, const RunMap& m) const {
        std::string s = tmx::tmx(m.terrain);
        s.erase(s.rfind("</map>"));
        int objectId = 0;
        auto group = [&](const char* name, const std::vector<RunMap::Object>& objects,
                         bool withId) {
            s += " <objectgroup name=\"" + std::string(name) + "\">\n";
            for (const auto& o : objects) {
                // Tiled counts y down from the top to the object's top edge.
                s += "  <object id=\"" + std::to_string(++objectId) + "\" x=\"" +
                     std::to_string(o.x) + "\" y=\"" + std::to_string(480 - o.y - 24) +
                     "\" width=\"24\" height=\"24\">";
                if (withId) {
                    s += "<properties><property name=\"id\" type=\"int\" value=\"" +
                         std::to_string(o.id) + "\"/></properties>";
                }
                s += "</object>\n";
            }
            s += " </objectgroup>\n";
        };
        group("enemy", m.enemies, true);
        group("item", m.items, true);
        if (m.withRevives) {
            group("revive", m.revives, false);
        }
        s += "</map>\n";
        std::filesystem::path p = root() / CustomMap::mapFileName(id);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << s;
    }

    /// The tutorial's arrow, banner and gift window. Only the tutorial's tests have them: with
    /// them the run's own windows could be built too, and the other tests run without those.
    void addTutorialPictures() {
        const struct {
            const char* name;
            int w, h;
        } pictures[] = {{"menu/guide.png", 50, 64},
                        {"other/guideEndText.png", 234, 45},
                        {"other/present.png", 96, 84},
                        {"other/buyText.png", 193, 32},
                        {"ui/win/win_0.png", 70, 103},
                        {"ui/other/other_2.png", 47, 40},
                        {"ui/other/other_18.png", 19, 20},
                        {"ui/panel/panel_4.png", 30, 32},
                        {"commonUI/continueGameUp.png", 130, 52},
                        {"commonUI/continueGameDown.png.png", 130, 52}};
        for (const auto& p : pictures) {
            addPicture(p.name, p.w, p.h);
        }
    }

    /// Builds the run scene of a campaign level (mode 1) or of the endless mode (mode 2) and
    /// makes it the running scene. The next frame is the run's first.
    void startRun(int level, int role = 1, int mode = 1) {
        Role* profile = Role::getInstance();
        // As the menus leave the profile for a new run.
        profile->clearSelectData();
        profile->gameMode = mode;
        profile->levelId = level;
        profile->setRoleId(role);
        Director::getInstance()->reset();
        auto s = GameScene::createScene();
        ASSERT_TRUE(s);
        Director::getInstance()->runWithScene(s.get());
        runScene = s.get();
    }

    void endRun() {
        Director::getInstance()->reset();
        runScene = nullptr;
    }

    static GameScene* game() { return GameScene::defineGameScene; }
    static GameLogic* driver() { return GameLogic::defineGameLogic; }
    static LogicManager* world() { return LogicManager::defineLogicManager; }
    static LocalPlayer* player() { return LocalPlayer::defaultLocalPlayer; }
    static CombinationKey* keys() { return CombinationKey::DefaultCombinationKey; }
    static VirKeyLayer* controls() { return VirKeyLayer::DefaultVirKey; }
    static GameUILayer* hud() { return GameUILayer::DefaultInstance; }
    /// A touch phase now, outside the frame loop (so the driver does not act on it yet).
    static void touchNow(TouchPhase phase, int id, float x, float y) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, {x, y});
    }
    static Role* profile() { return Role::getInstance(); }
    static int now() { return SysTime::getCurretnTime(); }

    /// Presses the key bits for the next frame, as a button does.
    static void press(uint32_t bits) {
        for (uint32_t bit : {1u, 16u, 32u}) {
            if (bits & bit) {
                keys()->keyPressed(bit);
            }
        }
    }

    /// The effect files started since the audio calls were last cleared.
    [[nodiscard]] static std::vector<std::string> effectsPlayed() {
        std::vector<std::string> files;
        for (const auto& c : audio().calls()) {
            if (c.op == RecordingAudioEngine::Call::Op::PlayEffect) {
                files.push_back(c.file);
            }
        }
        return files;
    }

    /// Steps until the game clock reaches ms (at most 10,000 frames).
    void stepUntilClock(int ms) {
        for (int i = 0; i < 10000 && now() < ms; ++i) {
            stepFrames(1);
        }
    }

    Scene* runScene = nullptr;
};

}  // namespace ld::test
