#include "world/GameResource.h"

#include <string>

#include "data/Role.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/sprite/AnimationCache.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"

namespace {

// A missing file is reported by the loaders and skipped: the scene still starts, and what
// it lacks shows nothing or stays silent.
void atlas(const std::string& base) {
    (void)ld::SpriteFrameCache::getInstance().addSpriteFramesWithFile(base + ".plist",
                                                                      base + ".png");
}

void picture(const std::string& name) {
    (void)ld::TextureCache::getInstance().addImage(name);
}

void effect(const char* file) {
    ld::AudioEngine::getInstance().preloadEffect(file);
}

void music(const char* file) {
    ld::AudioEngine::getInstance().preloadBackgroundMusic(file);
}

void fireworks() {
    atlas("effect/fireworks1/fireworks1");
    atlas("effect/fireworks2/fireworks2");
    atlas("effect/fireworks3/fireworks3");
}

}  // namespace

GameResource* GameResource::getInstance() {
    return ld::Singleton<GameResource>::get([] { return new GameResource; });
}

bool GameResource::LoadCommonRes() {
    return true;
}

bool GameResource::LoadGameMainMenuRes() {
    atlas("action/role1/paobu/paobu1");
    atlas("action/role2/paobu/paobu2");
    atlas("action/role3/paobu/paobu3");
    atlas("effect/paobu1/paobuEffect1");
    atlas("effect/paobu2/paobuEffect2");
    atlas("effect/paobu3/paobuEffect3");
    atlas("ui/number/green");
    atlas("ui/number/golden");
    atlas("ui/number/yellow");

    effect("sounds/2/01001.mp3");
    effect("sounds/2/01003.mp3");
    effect("sounds/2/01002.mp3");

    music("sounds/uistartGameBtn.mp3");
    return true;
}

bool GameResource::LoadGameRes() {
    atlas("effect/bombEffect/bombEffect");
    atlas("effect/roleDaoDanEffect/roleDaoDanEffect");
    atlas("effect/roleWuDiEffect/roleWuDiEffect");
    atlas("effect/attackExplode/attackExplode");
    atlas("effect/sprint/sprint");

    // Only the selected role runs, so only its poses are worth the memory.
    const int role = Role::getInstance()->getRoleId();
    if (role >= 1 && role <= 3) {
        const std::string r = std::to_string(role);
        const std::string dir = "action/role" + r + "/";
        atlas(dir + "paobu/paobu" + r);
        atlas(dir + "down/down");
        atlas(dir + "fangun/fangun");
        atlas(dir + "jump/jump");
        atlas(dir + "attack/attack");
        atlas("effect/paobu" + r + "/paobuEffect" + r);
    } else {
        ld::Log::warning("run resources: role " + std::to_string(role) +
                         " does not exist; no role atlas loaded");
    }

    atlas("action/enemy/enemyA/enemyA");
    atlas("action/enemy/enemyB/enemyB");
    atlas("action/enemy/enemyC/enemyC");
    atlas("action/enemy/enemyD/enemyD");

    for (int i = 1; i <= 9; ++i) {
        picture("skill/text_" + std::to_string(i) + ".png");
    }
    picture("skill/alarm.png");
    picture("skill/roleBack.png");
    picture("skill/roleWuDi.png");
    picture("other/progress.png");
    picture("other/skillBuff_3.png");
    picture("other/skillBuff_4.png");

    for (const char* file :
         {"sounds/rolebullet.mp3", "sounds/roleDaoDan.mp3", "sounds/rolegetDaoJu.mp3",
          "sounds/rolegetHongBao.mp3", "sounds/roleJump.mp3", "sounds/maleDie.mp3",
          "sounds/enemyBomb.mp3", "sounds/enemyByAttack.mp3", "sounds/enemyDaoDanFire.mp3",
          "sounds/femaleDie.mp3", "sounds/skill_8_1.mp3", "sounds/skill_8_2.mp3",
          "sounds/2/01007.mp3", "sounds/2/01008.mp3", "sounds/2/01009.mp3", "sounds/2/01004.mp3",
          "sounds/2/01005.mp3", "sounds/2/01006.mp3"}) {
        effect(file);
    }

    music("sounds/backmainMenu.mp3");
    music("sounds/roleFly.mp3");

    fireworks();
    return true;
}

bool GameResource::LoadGameOver() {
    atlas("ui/number/golden");
    fireworks();
    return true;
}

void GameResource::releaseGameMainMenuRes() {
    releaseAll();
}

void GameResource::releaseGameRes() {
    releaseAll();
}

void GameResource::releaseGameOver() {
    releaseAll();
}

void GameResource::releaseAll() {
    ld::SpriteFrameCache::getInstance().removeSpriteFrames();
    ld::TextureCache::getInstance().removeAllTextures();
    // Animations hold their frames; every named one is built again on next use.
    ld::AnimationCache::getInstance().removeAllAnimations();
    ld::AudioEngine::getInstance().end();
}
