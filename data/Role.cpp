#include "data/Role.h"

#include "data/DataEvents.h"
#include "data/GameEventData.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"
#include "platform/core/Clock.h"
#include "platform/core/Singleton.h"

Role* Role::getInstance() {
    return ld::Singleton<Role>::get([] { return new Role; });
}

void Role::destroyInstance() {
    ld::Singleton<Role>::destroy();
}

// The instance is cleared by whoever ends it (destroyInstance).
Role::~Role() = default;

void Role::setRoleLevel(int level) {
    roleLevel = level;
    UserData::saveRoleLevel(roleId, level);
}

int Role::getRoleLevel() {
    roleLevel = UserData::getRoleLevel(roleId);
    return roleLevel;
}

void Role::setBullet(int n) {
    bullet = n;
    UserData::saveBulletCount(n);
}

void Role::setDaoDan(int n) {
    daoDan = n;
    UserData::saveDaoDanCount(n);
}

void Role::setRedBag(int n) {
    redBag += n + n * redBagAddition;
}

bool Role::useMagnet() {
    bool had = magnetBought;
    magnetBought = false;
    return had;
}

bool Role::useShield() {
    bool had = shieldBought;
    shieldBought = false;
    return had;
}

void Role::setRole3Resurgence() {
    role3Resurgence = true;
    role3AllClear = true;
}

bool Role::useRole3Resurgence() {
    bool had = role3Resurgence;
    role3Resurgence = false;
    return had;
}

bool Role::useRole3AllClear() {
    bool had = role3AllClear;
    role3AllClear = false;
    return had;
}

void Role::initGameData() {
    redBag = 0;
    score = 0;
    distance = 0;
    killCount = 0;
    eliteKillCount = 0;
    bullet = UserData::getBulletCount();
    daoDan = UserData::getDaoDanCount();
    isFirstGame = UserData::getFirstGame();
}

void Role::initGameLevel() {
    role3AllClear = false;
    role3Resurgence = false;
}

void Role::initBuyData() {
    magnetBought = false;
    shieldBought = false;
    redBagAddition = 0;
}

void Role::setConfigData() {
    redBagBonus = 0;
    sprintTimeBonus = 0;
    scoreBonus = 0;
}

void Role::clearSelectData() {
    gameMode = 1;
    levelId = 1;
    targetReached = false;
}

void Role::saveDatas() {
    UserData::saveBulletCount(bullet);
    UserData::saveDaoDanCount(daoDan);
    UserData::saveRedBag(UserData::getRedBag() + redBag);
    UserData::saveToDayRedBagCount(UserData::getToDayRedBagCount() + redBag);
    UserData::saveToDayDistanceCount(UserData::getToDayDistanceCount() + distance);
}

void Role::setPlayGameCount(int n) {
    UserData::savePlayGameCount(n);
}

int Role::getPlayGameCount() {
    return UserData::getPlayGameCount();
}

void Role::buyItem(int kind, int count) {
    switch (kind) {
        case 1: {
            int owned = UserData::getBulletCount();
            if (owned == -1) {
                return;  // already unlimited
            }
            if (count == -1) {
                UserData::saveBulletCount(-1);
                UserData::saveInfiniteBullet(true);
            } else {
                UserData::saveBulletCount(owned + count);
            }
            return;
        }
        case 2:
            UserData::saveDaoDanCount(UserData::getDaoDanCount() + count);
            return;
        case 3:
            magnetBought = true;
            return;
        case 4:
            UserData::saveRedBag(UserData::getRedBag() + count);
            UserData::saveToDayRedBagCount(UserData::getToDayRedBagCount() + count);
            postGameEvent(GameEvents::ChangeRedBagCount);
            return;
        case 8:
            shieldBought = true;
            return;
        case 9:
            redBagAddition = 1;
            return;
        case 10:
            UserData::saveRoleId(2, true);
            return;
        case 11:
            UserData::saveRoleId(3, true);
            return;
        case 12:
            UserData::saveRoleTiLi(UserData::getRoleTiLi() + count);
            postGameEvent(GameEvents::ChangeTiLiCount);
            return;
        default:
            return;  // 5, 6, 7 and unknown kinds grant nothing
    }
}

bool Role::payMoney(int priceType, int amount) {
    if (priceType == 2) {
        return true;
    }
    if (priceType != 1) {
        return false;
    }
    int owned = UserData::getRedBag();
    if (owned - amount < 0) {
        return false;
    }
    UserData::saveRedBag(owned - amount);
    postGameEvent(GameEvents::ChangeRedBagCount);
    return true;
}

bool Role::useTiLi(int n) {
    int stamina = UserData::getRoleTiLi();
    if (stamina == 50) {
        int64_t now = ld::Clock::nowMillis();
        UserData::saveRoleTiLiCountDownLo(TimeStamp::loInt(now));
        UserData::saveRoleTiLiCountDownHi(TimeStamp::hiInt(now));
    }
    if (stamina - n < 0) {
        return false;
    }
    UserData::saveRoleTiLi(stamina - n);
    return true;
}
