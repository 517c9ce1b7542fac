#include "app/StateDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "app/JsonWriter.h"
#include "data/Role.h"
#include "data/StoreKeys.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "run/GameGuideLayer.h"
#include "run/GameLogic.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/SysTime.h"
#include "run/replay/Ghost.h"
#include "ui/OpenWindows.h"
#include "world/GameMap.h"
#include "world/SkillManage.h"

namespace ld {
namespace {

void writeKey(JsonWriter& json, KeyValueStore& store, const StoreKey& key, int n) {
    std::string name = key.name(n);
    if (!store.hasKey(name)) {
        return;
    }
    json.key(name);
    switch (key.type) {
        case StoreType::Bool:
            json.value(store.getBoolForKey(name, key.defaultBool()));
            break;
        case StoreType::Int:
            json.value(store.getIntegerForKey(name, key.defaultValue, key.lowestRead, INT32_MAX));
            break;
        case StoreType::Text:
            json.value(store.getStringForKey(name, key.defaultText));
            break;
    }
}

std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (name.starts_with("ld::")) {
        name.erase(0, 4);
    }
    return name;
}

// The run layer (tag 1), else the first layer of the scene.
const Node* mainLayer(const Scene* scene) {
    if (!scene) {
        return nullptr;
    }
    if (const Node* run = scene->getChildByTag(GameScene::kLayerTag)) {
        return run;
    }
    for (const auto& child : scene->getChildren()) {
        if (dynamic_cast<const Layer*>(child.get())) {
            return child.get();
        }
    }
    return nullptr;
}

void idOrNull(JsonWriter& json, int id) {
    if (id > 0) {
        json.value(id);
    } else {
        json.null();
    }
}

void writeWindows(JsonWriter& json, const std::vector<OpenWindow>& windows) {
    json.beginArray();
    for (const OpenWindow& w : windows) {
        json.beginInlineObject();
        json.key("id");
        idOrNull(json, w.id);
        json.key("layer");
        json.value(windowLayerName(w.layer));
        json.key("name");
        json.value(w.name);
        json.endObject();
    }
    json.endArray();
}

void writeButton(JsonWriter& json, int window, const std::string& in, const OpenButton& b) {
    json.beginInlineObject();
    json.key("window");
    idOrNull(json, window);
    json.key("in");
    json.value(in);
    json.key("tag");
    json.value(b.tag);
    json.key("name");
    json.value(b.name);
    auto whole = [](float v) { return static_cast<int64_t>(std::lround(v)); };
    json.key("x");
    json.value(whole(b.rect.origin.x));
    json.key("y");
    json.value(whole(b.rect.origin.y));
    json.key("w");
    json.value(whole(b.rect.size.width));
    json.key("h");
    json.value(whole(b.rect.size.height));
    json.endObject();
}

void writeButtons(JsonWriter& json, const std::vector<OpenWindow>& windows) {
    json.beginArray();
    for (const OpenButton& b : listSceneButtons()) {
        writeButton(json, 0, "scene", b);
    }
    for (const OpenWindow& w : windows) {
        for (const OpenButton& b : w.buttons) {
            writeButton(json, w.id, w.name, b);
        }
    }
    json.endArray();
}

void writePlayer(JsonWriter& json, const LocalPlayer* p) {
    if (!p) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("x");
    json.value(p->getMapX());
    json.key("y");
    json.value(p->getMapY());
    json.key("state");
    json.value(p->getMainActorState());
    json.key("role");
    json.value(Role::getInstance()->getRoleId());
    json.key("jumpCount");
    json.value(p->getJumpCount());
    json.key("invincible");
    json.value(p->isInvincible());
    json.key("magnet");
    json.value(p->hasMagnet());
    json.key("sprintKind");
    json.value(p->getSprintKind());
    json.key("awardFlag");
    json.value(p->isOnAwardMap());
    json.key("dead");
    json.value(p->isDead());
    json.key("stuck");
    json.value(p->isStuck());
    json.endObject();
}

void writeTutorial(JsonWriter& json, const GameGuideLayer* guide) {
    if (!guide) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("stage");
    json.value(guide->getStage());
    json.key("held");
    const LocalPlayer* p = LocalPlayer::defaultLocalPlayer;
    json.value(p && p->isHeld());
    json.key("instruction");
    if (const char* text = guide->shownInstruction()) {
        json.value(text);
    } else {
        json.null();
    }
    json.endObject();
}

void writeRun(JsonWriter& json) {
    GameScene* scene = GameScene::defineGameScene;
    GameLogic* logic = scene ? scene->getGameLogic() : nullptr;
    if (!logic) {
        json.null();
        return;
    }
    const Role* role = Role::getInstance();
    json.beginObject();
    json.key("mode");
    json.value(role->gameMode);
    json.key("level");
    json.value(role->levelId);
    json.key("map");
    if (GameMap::DefaultInstance) {
        json.value(GameMap::DefaultInstance->getMapId());
    } else {
        json.null();
    }
    json.key("game_ms");
    json.value(SysTime::getCurretnTime());
    json.key("paused");
    json.value(logic->isPaused());
    json.key("targetReached");
    json.value(role->targetReached);
    json.key("player");
    writePlayer(json, LocalPlayer::defaultLocalPlayer);
    json.key("ghost");
    if (auto ghost = Ghost::place()) {
        json.beginObject();
        json.key("x");
        json.value(ghost->x);
        json.key("y");
        json.value(ghost->y);
        json.key("map");
        json.value(ghost->map);
        json.key("gap");
        if (auto gap = Ghost::marker()) {
            json.value(*gap);
        } else {
            json.null();
        }
        json.endObject();
    } else {
        json.null();
    }
    json.key("distance");
    json.value(role->getDistance());
    json.key("score");
    json.value(role->getScore());
    json.key("killCount");
    json.value(role->killCount);
    json.key("eliteKillCount");
    json.value(role->eliteKillCount);
    json.key("redBag");
    json.value(role->getRedBag());
    json.key("bullet");
    json.value(role->bullet);
    json.key("daoDan");
    json.value(role->daoDan);
    json.key("live");
    const LogicManager* world = logic->getLogicManager();
    if (!world) {
        json.null();
    } else {
        json.beginObject();
        json.key("enemies");
        json.value(world->countLiveEnemies());
        json.key("items");
        json.value(world->countLiveItems());
        json.key("projectiles");
        json.value(SkillManage::getInstance()->countInFlight());
        json.endObject();
    }
    json.key("tutorial");
    writeTutorial(json, scene->getGuideLayer());
    json.endObject();
}

void writeProfile(JsonWriter& json) {
    const Role* r = Role::getInstance();
    json.beginObject();
    auto field = [&json](const char* name, auto v) {
        json.key(name);
        json.value(v);
    };
    field("gameMode", r->gameMode);
    field("levelId", r->levelId);
    field("targetReached", r->targetReached);
    field("score", r->getScore());
    field("distance", r->getDistance());
    field("killCount", r->killCount);
    field("eliteKillCount", r->eliteKillCount);
    field("bullet", r->bullet);
    field("daoDan", r->daoDan);
    field("isFirstGame", r->firstGamePending());
    field("redBagBonus", r->getRedBagBonus());
    field("sprintTimeBonus", r->getSprintTimeBonus());
    field("scoreBonus", r->getScoreBonus());
    field("returnToLevelSelect", r->returnToLevelSelect);
    field("roleId", r->getRoleId());
    field("roleLevel", r->cachedRoleLevel());
    field("redBag", r->getRedBag());
    field("magnetBought", r->boughtMagnet());
    field("shieldBought", r->boughtShield());
    field("redBagAddition", r->getRedBagAddition());
    field("role3Resurgence", r->hasRole3Resurgence());
    field("role3AllClear", r->hasRole3AllClear());
    json.endObject();
}

}  // namespace

void writeStoreObject(JsonWriter& json, KeyValueStore& store) {
    json.beginObject();
    for (const StoreKey* key : StoreKeys::all()) {
        if (!key->numbered()) {
            writeKey(json, store, *key, 0);
            continue;
        }
        for (int n = key->first; n <= key->last; ++n) {
            writeKey(json, store, *key, n);
        }
    }
    json.endObject();
}

std::string stateDump(int64_t frames) {
    JsonWriter json;
    json.beginObject();
    json.key("frame");
    json.value(frames);
    json.key("clock_ms");
    json.value(Clock::nowMillis());
    json.key("scene");
    const Node* layer = mainLayer(Director::getInstance()->getRunningScene());
    if (layer) {
        json.value(className(*layer));
    } else {
        json.null();
    }
    std::vector<OpenWindow> windows = listOpenWindows();
    json.key("windows");
    writeWindows(json, windows);
    json.key("buttons");
    writeButtons(json, windows);
    json.key("run");
    writeRun(json);
    json.key("profile");
    writeProfile(json);
    json.key("store");
    writeStoreObject(json, KeyValueStore::getInstance());
    json.endObject();
    return json.text();
}

std::optional<Vec2> scriptTapAt(std::string_view window, std::string_view button) {
    std::optional<OpenButton> b = findOpenButton(window, button);
    if (!b) {
        return std::nullopt;
    }
    return Vec2(b->rect.origin.x + b->rect.size.width / 2,
                b->rect.origin.y + b->rect.size.height / 2);
}

bool writeStateDump(const std::string& path, int64_t frames) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << stateDump(frames);
    out.close();
    if (!out) {
        Log::error("cannot write the state dump to " + path);
        return false;
    }
    Log::info("state dump written to " + path);
    return true;
}

}  // namespace ld
