#include "data/Role.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/DataEvents.h"
#include "data/GameData.h"
#include "data/GameEventData.h"
#include "data/StdProviders.h"
#include "data/UserData.h"
#include "platform/core/Singleton.h"

// The fields a run reads, by name, as a replay keeps them; the order is the replay's.
struct Role::FieldTable {
    struct IntField {
        const char* name;
        int32_t Role::*field;
    };
    struct BoolField {
        const char* name;
        bool Role::*field;
    };
    struct FloatField {
        const char* name;
        float Role::*field;
    };
    static constexpr IntField kInts[] = {
        {"gameMode", &Role::gameMode},   {"levelId", &Role::levelId},
        {"score", &Role::score},         {"distance", &Role::distance},
        {"killCount", &Role::killCount}, {"eliteKillCount", &Role::eliteKillCount},
        {"bullet", &Role::bullet},       {"daoDan", &Role::daoDan},
        {"roleId", &Role::roleId},       {"roleLevel", &Role::roleLevel},
        {"redBag", &Role::redBag},       {"redBagAddition", &Role::redBagAddition},
    };
    static constexpr BoolField kBools[] = {
        {"targetReached", &Role::targetReached},
        {"isFirstGame", &Role::isFirstGame},
        {"returnToLevelSelect", &Role::returnToLevelSelect},
        {"magnetBought", &Role::magnetBought},
        {"shieldBought", &Role::shieldBought},
        {"role3Resurgence", &Role::role3Resurgence},
        {"role3AllClear", &Role::role3AllClear},
    };
    static constexpr FloatField kFloats[] = {
        {"redBagBonus", &Role::redBagBonus},
        {"sprintTimeBonus", &Role::sprintTimeBonus},
        {"scoreBonus", &Role::scoreBonus},
    };
};

Role* Role::getInstance() {
    return ld::Singleton<Role>::get([] { return new Role; });
}

void Role::destroyInstance() {
    ld::Singleton<Role>::destroy();
}

// The instance is cleared by whoever ends it (destroyInstance).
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

void Role::setRunBullet(int n) {
    if (playsTutorial()) {
        bullet = n;
    } else {
        setBullet(n);
    }
}

void Role::setRunDaoDan(int n) {
    if (playsTutorial()) {
        daoDan = n;
    } else {
        setDaoDan(n);
    }
}

void Role::addRunBullets(int n) {
    if (bullet != -1) {
        setRunBullet(bullet + n);
    }
}

void Role::addRunDaoDan(int n) {
    setRunDaoDan(daoDan + n);
}

void Role::setRedBag(int n) {
    redBag = UserData::addCounter(redBag, static_cast<int64_t>(n) * (1 + redBagAddition));
}

bool Role::useMagnet() {
    bool had = magnetBought;
    magnetBought = false;
    if (had) {
        UserData::saveBuyMagnet(false);
    }
    return had;
}

bool Role::useShield() {
    bool had = shieldBought;
    shieldBought = false;
    if (had) {
        UserData::saveBuyShield(false);
    }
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

// What was paid for and not used yet survives the resets and the process.
void Role::initBuyData() {
    magnetBought = UserData::getBuyMagnet();
    shieldBought = UserData::getBuyShield();
    redBagAddition = UserData::getBuyRedBagDouble() ? 1 : 0;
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
    // One commit: a kill between the red packets and the used-up double must not double twice.
    UserData::Transaction tx;
    UserData::saveBulletCount(bullet);
    UserData::saveDaoDanCount(daoDan);
    UserData::saveRedBag(UserData::addCounter(UserData::getRedBag(), redBag));
    UserData::saveToDayRedBagCount(UserData::addCounter(UserData::getToDayRedBagCount(), redBag));
    UserData::saveToDayDistanceCount(
        UserData::addCounter(UserData::getToDayDistanceCount(), distance));
    if (UserData::getBuyRedBagDouble()) {
        UserData::saveBuyRedBagDouble(false);
    }
    tx.commit();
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
                UserData::saveBulletCount(UserData::addCounter(owned, count));
            }
            return;
        }
        case 2:
            UserData::saveDaoDanCount(UserData::addCounter(UserData::getDaoDanCount(), count));
            return;
        case 3:
            magnetBought = true;
            UserData::saveBuyMagnet(true);
            return;
        case 4:
            UserData::saveRedBag(UserData::addCounter(UserData::getRedBag(), count));
            UserData::saveToDayRedBagCount(
                UserData::addCounter(UserData::getToDayRedBagCount(), count));
            postGameEvent(GameEvents::ChangeRedBagCount);
            return;
        case 8:
            shieldBought = true;
            UserData::saveBuyShield(true);
            return;
        case 9:
            redBagAddition = 1;
            UserData::saveBuyRedBagDouble(true);
            return;
        case 10:
            UserData::saveRoleId(2, true);
            return;
        case 11:
            UserData::saveRoleId(3, true);
            return;
        case 12:
            UserData::saveRoleTiLi(UserData::addCounter(UserData::getRoleTiLi(), count));
            postGameEvent(GameEvents::ChangeTiLiCount);
            return;
        default:
            return;  // 5, 6, 7 and unknown kinds grant nothing
    }
}

bool Role::payMoney(int priceType, int amount) {
    return m_economy.payMoney(priceType, amount);
}

bool Role::useTiLi(int n) {
    return m_economy.useTiLi(n);
}

bool Role::buyRoleLevel(int role, int level, int priceType, int price) {
    UserData::Transaction tx;
    if (!payMoney(priceType, price)) {
        return false;
    }
    UserData::saveRoleLevel(role, level);
    if (level == UserData::kMaxRoleLevel) {
        buyItem(1, -1);
    }
    return tx.commit();
}

bool Role::ownsItem(int kind) const {
    switch (kind) {
        case 1:
            return UserData::getBulletCount() == -1;
        case 3:
            return magnetBought;
        case 8:
            return shieldBought;
        case 9:
            return redBagAddition != 0;
        default:
            return false;
    }
}

void Role::loadRoleBonus() {
    const StdRoleLevel* row =
        GameData::pStdRoleLevelProvider
            ? GameData::pStdRoleLevelProvider->getStdRoleLevelById(getRoleLevel())
            : nullptr;
    if (row) {
        setRoleBonus(static_cast<float>(row->redBagAdd) / 100,
                     static_cast<float>(row->sprintTimeAdd) / 100,
                     static_cast<float>(row->scoreAdd) / 100);
    } else {
        setRoleBonus(0, 0, 0);
    }
}

void Role::setRoleBonus(float redBagFraction, float sprintFraction, float scoreFraction) {
    redBagBonus = redBagFraction;
    sprintTimeBonus = sprintFraction;
    scoreBonus = scoreFraction;
}

std::vector<std::pair<std::string, std::string>> Role::fieldValues() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const FieldTable::IntField& f : FieldTable::kInts) {
        out.emplace_back(f.name, std::to_string(this->*f.field));
    }
    for (const FieldTable::BoolField& f : FieldTable::kBools) {
        out.emplace_back(f.name, this->*f.field ? "1" : "0");
    }
    for (const FieldTable::FloatField& f : FieldTable::kFloats) {
        char text[32];
        std::snprintf(text, sizeof text, "%a", static_cast<double>(this->*f.field));
        out.emplace_back(f.name, text);
    }
    return out;
}

void Role::restoreField(const std::string& name, const std::string& value) {
    for (const FieldTable::IntField& f : FieldTable::kInts) {
        if (name == f.name) {
            this->*f.field = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10));
        }
    }
    for (const FieldTable::BoolField& f : FieldTable::kBools) {
        if (name == f.name) {
            this->*f.field = value == "1";
        }
    }
    for (const FieldTable::FloatField& f : FieldTable::kFloats) {
        if (name == f.name) {
            this->*f.field = static_cast<float>(std::strtod(value.c_str(), nullptr));
        }
    }
}
