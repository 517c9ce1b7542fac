#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/store/KeyValueStore.h"

/// Every stored setting of the game, one getter and one setter per value. Setters write
/// through at once (inside a UserData::Transaction, at its commit); getters read the store every
/// time, and only getSoundSettings remembers what it read. No other game code touches the store.
class UserData {
public:
    UserData() = delete;

    static constexpr int kMaxRoleLevel = 100;
    static constexpr int kMaxTiLi = 50;

    /// a + b for a stored counter: it stops at the int range rather than wrap to negative.
    static constexpr int addCounter(int a, int64_t b) {
        const int64_t sum = static_cast<int64_t>(a) + b;
        return sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
               : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                       : static_cast<int>(sum);
    }

    /// The writes made while one lives are stored together by commit(), or none of them: a
    /// charge and its grant go in one, so a process killed between them keeps neither.
    class Transaction {
    public:
        Transaction();
        /// False when nothing was stored.
        bool commit() { return m_tx.commit(); }

    private:
        ld::KeyValueStore::Transaction m_tx;
    };

    static void saveMusic(bool on);
    static bool getMusic();
    static void saveSound(bool on);
    static bool getSound();
    /// "SoundControl": true for the default control layout.
    static void saveControl(bool defaultLayout);
    static bool getControl();
    /// Master volumes in percent, kept within 0..100 (100, as recorded, by default).
    static void saveMusicVolume(int percent);
    static int getMusicVolume();
    static void saveSoundVolume(int percent);
    static int getSoundVolume();
    /// The four sound settings at once. They are read from the store the first time and
    /// again after one of their setters or once the store was opened anew, since every sound
    /// effect asks for them; no other game code writes them.
    struct SoundSettings {
        bool music = true;
        bool sound = true;
        int musicVolume = 100;
        int soundVolume = 100;
    };
    static SoundSettings getSoundSettings();
    /// "KeyReduceFlashing": blasts, fireworks and the map shake toned down (off by default).
    static void saveReduceFlashing(bool on);
    static bool getReduceFlashing();
    /// "KeyGhost": the best run of a level finished before raced as a ghost (on by default).
    static void saveGhost(bool on);
    static bool getGhost();
    /// "KeyLanguage": the language the player chose ("zh", "en"), empty for the system's.
    static void saveLanguage(const std::string& code);
    static std::string getLanguage();
    static void saveFirstGame(bool pending);
    static bool getFirstGame();

    static void savePlayGameCount(int n);
    static int getPlayGameCount();
    /// -1 means unlimited.
    static void saveBulletCount(int n);
    static int getBulletCount();
    static void saveDaoDanCount(int n);
    static int getDaoDanCount();
    static void saveInfiniteBullet(bool on);
    static bool getIsInfiniteBullet();
    /// Values <= 0 are stored as 1.
    static void saveAccomplishLevelCount(int n);
    static int getAccomplishLevelCount();
    static void saveOverbalanceBagGetCount(int n);
    static int getOverbalanceBagGetCount();
    static void saveRedBag(int n);
    static int getRedBag();

    /// The one-run purchases made for the next run and not used yet, kept so that a process
    /// that dies before the run loses nothing that was paid for.
    static void saveBuyMagnet(bool bought);
    static bool getBuyMagnet();
    static void saveBuyShield(bool bought);
    static bool getBuyShield();
    static void saveBuyRedBagDouble(bool bought);
    static bool getBuyRedBagDouble();

    static void saveRoleId(int role, bool owned);
    static bool getRoleId(int role);
    static void saveRoleLevel(int role, int level);
    /// Read back within 1..100, whatever the save holds.
    static int getRoleLevel(int role);
    static void saveSelectRoleId(int role);
    static int getSelectRoleId();

    /// Clamped into 0..50.
    static void saveRoleTiLi(int n);
    static int getRoleTiLi();
    static void saveRoleTiLiCountDownLo(int lo);
    static int getRoleTiLiCountDownLo();
    static void saveRoleTiLiCountDownHi(int hi);
    static int getRoleTiLiCountDownHi();

    /// The latest wall-clock time (milliseconds) the refill clock has seen, 0 if none: a
    /// clock behind it credits no stamina.
    static void saveLatestTime(int64_t millis);
    static int64_t getLatestTime();
    /// The latest date ("20270105") the daily quest and the login days have seen, "" if
    /// none: a date before it starts no new day.
    static void saveLatestDate(const std::string& date);
    static std::string getLatestDate();

    static void saveLoginAwardProgress(int day, int state);
    static int getLoginAwardProgress(int day);
    static void saveLoginAwardDate(int day, const std::string& date);
    static std::string getLoginAwardDate(int day);
    static void saveLoginAwardComplete(bool complete);
    static bool getLoginAwardComplete();

    static void saveToDayUserQuestDate(const std::string& date);
    static std::string getToDayUserQuestDate();
    static void saveToDayUserQuestId(int id);
    static int getToDayUserQuestId();
    static void saveUserQuestState(int state);
    static int getUserQuestState();

    static void saveToDayPlayGameCount(int n);
    static int getToDayPlayGameCount();
    static void saveToDayBuyRedBagDoubleCount(int n);
    static int getToDayBuyRedBagDoubleCount();
    static void saveToDayBuyDaoDanCount(int n);
    static int getToDayBuyDaoDanCount();
    static void saveToDayBuyAdvancedBulletCount(int n);
    static int getToDayBuyAdvancedBulletCount();
    static void saveToDayInToAwardLevelCount(int n);
    static int getToDayInToAwardLevelCount();
    static void saveToDayRedBagCount(int n);
    static int getToDayRedBagCount();
    static void saveToDayUseMagnetCount(int n);
    static int getToDayUseMagnetCount();
    static void saveToDayDistanceCount(int n);
    static int getToDayDistanceCount();
    /// "KeyToDayBestScore": today's best run score. Raises only: a lower score leaves it.
    static void saveToDayBestScore(int score);
    static int getToDayBestScore();
    /// The daily reset: every counter of the day above, the best score included, back to 0.
    static void resetToDayCounters();

    /// Enters score when it beats the fourth entry; the list stays sorted best first.
    static void addInRanking(int score);
    static void getRankListData(int out[4]);
    static void saveRankListData(const int in[4]);
    static int getFirstRanking(int i);

    /// Resets the profile (ammunition, currency, roles, progress, stamina, login days,
    /// ranking); settings, the refill clock, the quest and today's counters stay.
    static void clearAllData();
};
