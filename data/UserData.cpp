#include "data/UserData.h"

#include <utility>

#include "data/StoreKeys.h"
#include "data/TimeStamp.h"
#include "platform/store/KeyValueStore.h"

namespace {

namespace K = StoreKeys;

ld::KeyValueStore& store() {
    return ld::KeyValueStore::getInstance();
}

bool getBool(const StoreKey& k) {
    return store().getBoolForKey(StoreKeyName(k).view(), k.defaultBool());
}
void setBool(const StoreKey& k, bool v) {
    store().setBoolForKey(StoreKeyName(k).view(), v);
}
int getInt(const StoreKey& k, int n = 0) {
    return store().getIntegerForKey(StoreKeyName(k, n).view(), k.defaultValue, k.lowestRead,
                                    INT32_MAX);
}
void setInt(const StoreKey& k, int v, int n = 0) {
    store().setIntegerForKey(StoreKeyName(k, n).view(), k.clamp(v));
}
std::string getText(const StoreKey& k, int n = 0) {
    return store().getStringForKey(StoreKeyName(k, n).view(), k.defaultText);
}
void setText(const StoreKey& k, const std::string& v, int n = 0) {
    store().setStringForKey(StoreKeyName(k, n).view(), v);
}

// getSoundSettings' copy, good while `generation` is the store's and no setter of the four ran.
struct SoundSnapshot {
    UserData::SoundSettings settings;
    uint64_t generation = 0;
    bool valid = false;
};
SoundSnapshot g_sound;

void forgetSoundSettings() {
    g_sound.valid = false;
}

}  // namespace

void UserData::saveMusic(bool on) {
    setBool(K::music, on);
    forgetSoundSettings();
}
bool UserData::getMusic() {
    return getBool(K::music);
}
void UserData::saveSound(bool on) {
    setBool(K::sound, on);
    forgetSoundSettings();
}
bool UserData::getSound() {
    return getBool(K::sound);
}
void UserData::saveControl(bool defaultLayout) {
    setBool(K::control, defaultLayout);
}
bool UserData::getControl() {
    return getBool(K::control);
}
void UserData::saveMusicVolume(int percent) {
    setInt(K::musicVolume, percent);
    forgetSoundSettings();
}
int UserData::getMusicVolume() {
    // A damaged save is read within the range, as it is written.
    return K::musicVolume.clamp(getInt(K::musicVolume));
}
void UserData::saveSoundVolume(int percent) {
    setInt(K::soundVolume, percent);
    forgetSoundSettings();
}
int UserData::getSoundVolume() {
    return K::soundVolume.clamp(getInt(K::soundVolume));
}
UserData::SoundSettings UserData::getSoundSettings() {
    // Opening the store, when it is closed, is what moves its generation on.
    store();
    uint64_t generation = ld::KeyValueStore::instanceGeneration();
    if (!g_sound.valid || g_sound.generation != generation) {
        g_sound.settings = {getMusic(), getSound(), getMusicVolume(), getSoundVolume()};
        g_sound.generation = generation;
        g_sound.valid = true;
    }
    return g_sound.settings;
}
void UserData::saveReduceFlashing(bool on) {
    setBool(K::reduceFlashing, on);
}
bool UserData::getReduceFlashing() {
    return getBool(K::reduceFlashing);
}
void UserData::saveGhost(bool on) {
    setBool(K::ghost, on);
}
bool UserData::getGhost() {
    return getBool(K::ghost);
}

void UserData::saveLanguage(const std::string& code) {
    setText(K::language, code);
}

std::string UserData::getLanguage() {
    return getText(K::language);
}
void UserData::saveFirstGame(bool pending) {
    setBool(K::firstGame, pending);
}
bool UserData::getFirstGame() {
    return getBool(K::firstGame);
}

void UserData::savePlayGameCount(int n) {
    setInt(K::playGameCount, n);
}
int UserData::getPlayGameCount() {
    return getInt(K::playGameCount);
}
void UserData::saveBulletCount(int n) {
    setInt(K::bulletCount, n);
}
int UserData::getBulletCount() {
    return getInt(K::bulletCount);
}
void UserData::saveDaoDanCount(int n) {
    setInt(K::daoDanCount, n);
}
int UserData::getDaoDanCount() {
    return getInt(K::daoDanCount);
}
void UserData::saveInfiniteBullet(bool on) {
    setBool(K::infiniteBullet, on);
}
bool UserData::getIsInfiniteBullet() {
    return getBool(K::infiniteBullet);
}
void UserData::saveAccomplishLevelCount(int n) {
    setInt(K::accomplishLevelCount, n);
}
int UserData::getAccomplishLevelCount() {
    return getInt(K::accomplishLevelCount);
}
void UserData::saveOverbalanceBagGetCount(int n) {
    setInt(K::overbalanceBagGetCount, n);
}
int UserData::getOverbalanceBagGetCount() {
    return getInt(K::overbalanceBagGetCount);
}
void UserData::saveRedBag(int n) {
    setInt(K::redBag, n);
}
int UserData::getRedBag() {
    return getInt(K::redBag);
}
void UserData::saveBuyMagnet(bool bought) {
    setBool(K::buyMagnet, bought);
}
bool UserData::getBuyMagnet() {
    return getBool(K::buyMagnet);
}
void UserData::saveBuyShield(bool bought) {
    setBool(K::buyShield, bought);
}
bool UserData::getBuyShield() {
    return getBool(K::buyShield);
}
void UserData::saveBuyRedBagDouble(bool bought) {
    setBool(K::buyRedBagDouble, bought);
}
bool UserData::getBuyRedBagDouble() {
    return getBool(K::buyRedBagDouble);
}

void UserData::saveRoleId(int role, bool owned) {
    setInt(K::roleId, owned ? 1 : 0, role);
}
bool UserData::getRoleId(int role) {
    return getInt(K::roleId, role) != 0;
}
void UserData::saveRoleLevel(int role, int level) {
    setInt(K::roleLevel, level, role);
}
int UserData::getRoleLevel(int role) {
    // A damaged save must not point past the level table.
    return K::roleLevel.clamp(getInt(K::roleLevel, role));
}
void UserData::saveSelectRoleId(int role) {
    setInt(K::selectRoleId, role);
}
int UserData::getSelectRoleId() {
    return getInt(K::selectRoleId);
}

void UserData::saveRoleTiLi(int n) {
    setInt(K::roleTiLi, n);
}
int UserData::getRoleTiLi() {
    return getInt(K::roleTiLi);
}
void UserData::saveRoleTiLiCountDownLo(int lo) {
    setInt(K::roleTiLiCountDownLo, lo);
}
int UserData::getRoleTiLiCountDownLo() {
    return getInt(K::roleTiLiCountDownLo);
}
void UserData::saveRoleTiLiCountDownHi(int hi) {
    setInt(K::roleTiLiCountDownHi, hi);
}
int UserData::getRoleTiLiCountDownHi() {
    return getInt(K::roleTiLiCountDownHi);
}

void UserData::saveLatestTime(int64_t millis) {
    setInt(K::latestTimeLo, TimeStamp::loInt(millis));
    setInt(K::latestTimeHi, TimeStamp::hiInt(millis));
}
int64_t UserData::getLatestTime() {
    return TimeStamp::makeLonglong(getInt(K::latestTimeLo), getInt(K::latestTimeHi));
}
void UserData::saveLatestDate(const std::string& date) {
    setText(K::latestDate, date);
}
std::string UserData::getLatestDate() {
    return getText(K::latestDate);
}

UserData::Transaction::Transaction() : m_tx(store()) {}

void UserData::saveLoginAwardProgress(int day, int state) {
    setInt(K::loginAwardProgress, state, day);
}
int UserData::getLoginAwardProgress(int day) {
    return getInt(K::loginAwardProgress, day);
}
void UserData::saveLoginAwardDate(int day, const std::string& date) {
    setText(K::loginAwardDate, date, day);
}
std::string UserData::getLoginAwardDate(int day) {
    return getText(K::loginAwardDate, day);
}
void UserData::saveLoginAwardComplete(bool complete) {
    setBool(K::loginAwardComplete, complete);
}
bool UserData::getLoginAwardComplete() {
    return getBool(K::loginAwardComplete);
}

void UserData::saveToDayUserQuestDate(const std::string& date) {
    setText(K::userQuestDate, date);
}
std::string UserData::getToDayUserQuestDate() {
    return getText(K::userQuestDate);
}
void UserData::saveToDayUserQuestId(int id) {
    setInt(K::userQuestId, id);
}
int UserData::getToDayUserQuestId() {
    return getInt(K::userQuestId);
}
void UserData::saveUserQuestState(int state) {
    setInt(K::userQuestState, state);
}
int UserData::getUserQuestState() {
    return getInt(K::userQuestState);
}

void UserData::saveToDayPlayGameCount(int n) {
    setInt(K::toDayPlayGameCount, n);
}
int UserData::getToDayPlayGameCount() {
    return getInt(K::toDayPlayGameCount);
}
void UserData::saveToDayBuyRedBagDoubleCount(int n) {
    setInt(K::toDayBuyRedBagDoubleCount, n);
}
int UserData::getToDayBuyRedBagDoubleCount() {
    return getInt(K::toDayBuyRedBagDoubleCount);
}
void UserData::saveToDayBuyDaoDanCount(int n) {
    setInt(K::toDayBuyDaoDanCount, n);
}
int UserData::getToDayBuyDaoDanCount() {
    return getInt(K::toDayBuyDaoDanCount);
}
void UserData::saveToDayBuyAdvancedBulletCount(int n) {
    setInt(K::toDayBuyAdvancedBulletCount, n);
}
int UserData::getToDayBuyAdvancedBulletCount() {
    return getInt(K::toDayBuyAdvancedBulletCount);
}
void UserData::saveToDayInToAwardLevelCount(int n) {
    setInt(K::toDayInToAwardLevelCount, n);
}
int UserData::getToDayInToAwardLevelCount() {
    return getInt(K::toDayInToAwardLevelCount);
}
void UserData::saveToDayRedBagCount(int n) {
    setInt(K::toDayRedBagCount, n);
}
int UserData::getToDayRedBagCount() {
    return getInt(K::toDayRedBagCount);
}
void UserData::saveToDayUseMagnetCount(int n) {
    setInt(K::toDayUseMagnetCount, n);
}
int UserData::getToDayUseMagnetCount() {
    return getInt(K::toDayUseMagnetCount);
}
void UserData::saveToDayDistanceCount(int n) {
    setInt(K::toDayDistanceCount, n);
}
int UserData::getToDayDistanceCount() {
    return getInt(K::toDayDistanceCount);
}
void UserData::saveToDayBestScore(int score) {
    if (score > getToDayBestScore()) {
        setInt(K::toDayBestScore, score);
    }
}
int UserData::getToDayBestScore() {
    return getInt(K::toDayBestScore);
}

void UserData::resetToDayCounters() {
    saveToDayPlayGameCount(0);
    saveToDayBuyRedBagDoubleCount(0);
    saveToDayBuyDaoDanCount(0);
    saveToDayBuyAdvancedBulletCount(0);
    saveToDayInToAwardLevelCount(0);
    saveToDayRedBagCount(0);
    saveToDayUseMagnetCount(0);
    saveToDayDistanceCount(0);
    setInt(K::toDayBestScore, 0);
}

void UserData::addInRanking(int score) {
    int r[4];
    getRankListData(r);
    if (r[3] < score) {
        r[3] = score;
        for (int i = 0; i < 3; ++i) {
            for (int j = i + 1; j < 4; ++j) {
                if (r[i] < r[j]) {
                    std::swap(r[i], r[j]);
                }
            }
        }
    }
    saveRankListData(r);
}

void UserData::getRankListData(int out[4]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = getFirstRanking(i);
    }
}

void UserData::saveRankListData(const int in[4]) {
    for (int i = 0; i < 4; ++i) {
        setInt(K::rankList, in[i], i);
    }
}

int UserData::getFirstRanking(int i) {
    return getInt(K::rankList, i);
}

void UserData::clearAllData() {
    saveBulletCount(0);
    saveDaoDanCount(0);
    saveRedBag(0);
    savePlayGameCount(0);
    saveInfiniteBullet(false);
    saveRoleId(1, true);
    saveRoleId(2, false);
    saveRoleId(3, false);
    for (int role = 1; role <= 3; ++role) {
        saveRoleLevel(role, 1);
    }
    saveAccomplishLevelCount(1);
    saveRoleTiLi(0);
    for (int day = 1; day <= 7; ++day) {
        saveLoginAwardProgress(day, 0);
        saveLoginAwardDate(day, "");
    }
    saveLoginAwardComplete(true);
    const int zeros[4] = {0, 0, 0, 0};
    saveRankListData(zeros);
}
