#include "data/UserData.h"

#include <algorithm>
#include <cstdio>

#include "platform/store/KeyValueStore.h"

namespace {

ld::KeyValueStore& store() {
    return ld::KeyValueStore::getInstance();
}

std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

bool getBool(const std::string& key, bool fallback) {
    return store().getBoolForKey(key, fallback);
}
void setBool(const std::string& key, bool v) {
    store().setBoolForKey(key, v);
}
int getInt(const std::string& key, int fallback) {
    return store().getIntegerForKey(key, fallback);
}
void setInt(const std::string& key, int v) {
    store().setIntegerForKey(key, v);
}

}  // namespace

void UserData::saveMusic(bool on) {
    setBool("music", on);
}
bool UserData::getMusic() {
    return getBool("music", true);
}
void UserData::saveSound(bool on) {
    setBool("sound", on);
}
bool UserData::getSound() {
    return getBool("sound", true);
}
void UserData::saveControl(bool defaultLayout) {
    setBool("SoundControl", defaultLayout);
}
bool UserData::getControl() {
    return getBool("SoundControl", true);
}
void UserData::saveFirstGame(bool pending) {
    setBool("firstGame", pending);
}
bool UserData::getFirstGame() {
    return getBool("firstGame", true);
}

void UserData::savePlayGameCount(int n) {
    setInt("PlayGameCount", n);
}
int UserData::getPlayGameCount() {
    return getInt("PlayGameCount", 0);
}
void UserData::saveBulletCount(int n) {
    setInt("BulletCount", n);
}
int UserData::getBulletCount() {
    return getInt("BulletCount", 0);
}
void UserData::saveDaoDanCount(int n) {
    setInt("DaoDanCount", n);
}
int UserData::getDaoDanCount() {
    return getInt("DaoDanCount", 0);
}
void UserData::saveInfiniteBullet(bool on) {
    setBool("isInfiniteBullet", on);
}
bool UserData::getIsInfiniteBullet() {
    return getBool("isInfiniteBullet", false);
}
void UserData::saveAccomplishLevelCount(int n) {
    setInt("KeyALevelCount", n <= 0 ? 1 : n);
}
int UserData::getAccomplishLevelCount() {
    return getInt("KeyALevelCount", 0);
}
void UserData::saveOverbalanceBagGetCount(int n) {
    setInt("OverbalanceBagGetCount", n);
}
int UserData::getOverbalanceBagGetCount() {
    return getInt("OverbalanceBagGetCount", 0);
}
void UserData::saveRedBag(int n) {
    setInt("KeyRedBag", n);
}
int UserData::getRedBag() {
    return getInt("KeyRedBag", 0);
}
void UserData::saveBuyMagnet(bool bought) {
    setBool("KeyBuyMagnet", bought);
}
bool UserData::getBuyMagnet() {
    return getBool("KeyBuyMagnet", false);
}
void UserData::saveBuyShield(bool bought) {
    setBool("KeyBuyShield", bought);
}
bool UserData::getBuyShield() {
    return getBool("KeyBuyShield", false);
}
void UserData::saveBuyRedBagDouble(bool bought) {
    setBool("KeyBuyRedBagDouble", bought);
}
bool UserData::getBuyRedBagDouble() {
    return getBool("KeyBuyRedBagDouble", false);
}

void UserData::saveRoleId(int role, bool owned) {
    setInt(numbered("KeyRoleId_%d", role), owned ? 1 : 0);
}
bool UserData::getRoleId(int role) {
    return getInt(numbered("KeyRoleId_%d", role), 0) != 0;
}
void UserData::saveRoleLevel(int role, int level) {
    setInt(numbered("KeyRoleLevel_%d", role), level);
}
int UserData::getRoleLevel(int role) {
    // A damaged save must not point past the level table.
    return std::clamp(getInt(numbered("KeyRoleLevel_%d", role), 1), 1, kMaxRoleLevel);
}
void UserData::saveSelectRoleId(int role) {
    setInt("KeySelectRoleId", role);
}
int UserData::getSelectRoleId() {
    return getInt("KeySelectRoleId", 1);
}

void UserData::saveRoleTiLi(int n) {
    setInt("KeyRoleTiLi", std::clamp(n, 0, kMaxTiLi));
}
int UserData::getRoleTiLi() {
    return getInt("KeyRoleTiLi", 0);
}
void UserData::saveRoleTiLiCountDownLo(int lo) {
    setInt("KeyRoleTiLiCountDownLo", lo);
}
int UserData::getRoleTiLiCountDownLo() {
    return getInt("KeyRoleTiLiCountDownLo", 0);
}
void UserData::saveRoleTiLiCountDownHi(int hi) {
    setInt("KeyRoleTiLiCountDownHi", hi);
}
int UserData::getRoleTiLiCountDownHi() {
    return getInt("KeyRoleTiLiCountDownHi", 0);
}

void UserData::saveLoginAwardProgress(int day, int state) {
    setInt(numbered("KeyLoginAwardProgress_%d", day), state);
}
int UserData::getLoginAwardProgress(int day) {
    return getInt(numbered("KeyLoginAwardProgress_%d", day), 0);
}
void UserData::saveLoginAwardDate(int day, const std::string& date) {
    store().setStringForKey(numbered("KeyGetLoginAwardDate_%d", day), date);
}
std::string UserData::getLoginAwardDate(int day) {
    return store().getStringForKey(numbered("KeyGetLoginAwardDate_%d", day), "");
}
void UserData::saveLoginAwardComplete(bool complete) {
    setBool("KeyGetLoginAwardComplete", complete);
}
bool UserData::getLoginAwardComplete() {
    return getBool("KeyGetLoginAwardComplete", true);
}

void UserData::saveToDayUserQuestDate(const std::string& date) {
    store().setStringForKey("KeyUserQuestDate", date);
}
std::string UserData::getToDayUserQuestDate() {
    return store().getStringForKey("KeyUserQuestDate", "");
}
void UserData::saveToDayUserQuestId(int id) {
    setInt("KeyUserQuestId", id);
}
int UserData::getToDayUserQuestId() {
    return getInt("KeyUserQuestId", 0);
}
void UserData::saveUserQuestState(int state) {
    setInt("KeyUserQuestState", state);
}
int UserData::getUserQuestState() {
    return getInt("KeyUserQuestState", 0);
}

void UserData::saveToDayPlayGameCount(int n) {
    setInt("KeyToDayPlayGameCount", n);
}
int UserData::getToDayPlayGameCount() {
    return getInt("KeyToDayPlayGameCount", 0);
}
void UserData::saveToDayBuyRedBagDoubleCount(int n) {
    setInt("KeyToDayBuyRedBagDoubleCount", n);
}
int UserData::getToDayBuyRedBagDoubleCount() {
    return getInt("KeyToDayBuyRedBagDoubleCount", 0);
}
void UserData::saveToDayBuyDaoDanCount(int n) {
    setInt("KeyToDayBuyDaoDanCount", n);
}
int UserData::getToDayBuyDaoDanCount() {
    return getInt("KeyToDayBuyDaoDanCount", 0);
}
void UserData::saveToDayBuyAdvancedBulletCount(int n) {
    setInt("KeyToDayBuyAdvancedBulletCount", n);
}
int UserData::getToDayBuyAdvancedBulletCount() {
    return getInt("KeyToDayBuyAdvancedBulletCount", 0);
}
void UserData::saveToDayInToAwardLevelCount(int n) {
    setInt("KeyToDayInToAwardLevelCount", n);
}
int UserData::getToDayInToAwardLevelCount() {
    return getInt("KeyToDayInToAwardLevelCount", 0);
}
void UserData::saveToDayRedBagCount(int n) {
    setInt("KeyToDayRedBagCount", n);
}
int UserData::getToDayRedBagCount() {
    return getInt("KeyToDayRedBagCount", 0);
}
void UserData::saveToDayUseMagnetCount(int n) {
    setInt("KeyToDayUseMagnetCount", n);
}
int UserData::getToDayUseMagnetCount() {
    return getInt("KeyToDayUseMagnetCount", 0);
}
void UserData::saveToDayDistanceCount(int n) {
    setInt("KeyToDayDistanceCount", n);
}
int UserData::getToDayDistanceCount() {
    return getInt("KeyToDayDistanceCount", 0);
}
void UserData::saveToDayBestScore(int score) {
    if (score > getToDayBestScore()) {
        setInt("KeyToDayBestScore", score);
    }
}
int UserData::getToDayBestScore() {
    return getInt("KeyToDayBestScore", 0);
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
    setInt("KeyToDayBestScore", 0);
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
        setInt(numbered("rankList_%d", i), in[i]);
    }
}

int UserData::getFirstRanking(int i) {
    return getInt(numbered("rankList_%d", i), 0);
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
