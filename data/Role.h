#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/RoleEconomy.h"

/// The player's profile: the menu choices for the next run, the run's counters, the one-run
/// purchases and the economy (awards, prices, stamina). What outlives the process is in the
/// store (UserData); the fields here live for the process.
class Role {
public:
    static constexpr int64_t kTiLiIntervalMillis = RoleEconomy::kTiLiIntervalMillis;

    static Role* getInstance();
    /// Ends the profile at shutdown; the next getInstance makes a new one.
    static void destroyInstance();
    ~Role() = default;

    void setRoleId(int id) { roleId = id; }
    [[nodiscard]] int getRoleId() const { return roleId; }
    /// Sets and stores the level of the current role.
    void setRoleLevel(int level);
    /// Reloads the current role's level from the store.
    int getRoleLevel();

    void setScore(int v) { score = v; }
    [[nodiscard]] int getScore() const { return score; }
    void setDistance(int v) { distance = v; }
    [[nodiscard]] int getDistance() const { return distance; }
    [[nodiscard]] int getBullet() const { return bullet; }
    [[nodiscard]] int getDaoDan() const { return daoDan; }
    /// Set the run's ammunition and store it at once.
    void setBullet(int n);
    void setDaoDan(int n);
    /// The tutorial run: campaign mode while the first game is pending.
    [[nodiscard]] bool playsTutorial() const { return gameMode == 1 && isFirstGame; }
    /// The run's ammunition, stored at once; in the tutorial only in memory, stored when it
    /// is completed: a tutorial left half-way is played again and would give it twice.
    void setRunBullet(int n);
    void setRunDaoDan(int n);
    /// Adds to the run's ammunition; unlimited advanced bullets stay unlimited.
    void addRunBullets(int n);
    void addRunDaoDan(int n);
    /// Adds n red packets to the run, doubled when double red packets were bought.
    void setRedBag(int n);
    [[nodiscard]] int getRedBag() const { return redBag; }

    /// Each returns the purchase and uses it up. The one-run purchases (magnet, shield, double
    /// red packets) are also kept in the store until used, and initBuyData reads them back.
    bool useMagnet();
    bool useShield();
    void setRole3Resurgence();
    bool useRole3Resurgence();
    bool useRole3AllClear();

    void initGameData();
    void initGameLevel();
    void initBuyData();
    void setConfigData();
    void clearSelectData();
    /// End of a run: stores the ammunition left and adds the run's red packets and distance;
    /// the double red packets bought for it are used up. All in one commit.
    void saveDatas();

    void setPlayGameCount(int n);
    int getPlayGameCount();

    /// Grants an award of the given kind; unknown kinds do nothing.
    void buyItem(int kind, int count);
    /// The economy's payMoney.
    bool payMoney(int priceType, int amount);
    /// The upgrade: pays the price and stores the role's new level in one commit; reaching
    /// the top level also makes advanced bullets unlimited. False, nothing paid, when short
    /// or the store could not keep it.
    bool buyRoleLevel(int role, int level, int priceType, int price);
    /// The economy's useTiLi.
    bool useTiLi(int n);
    /// Red packets and stamina on the store.
    [[nodiscard]] RoleEconomy& economy() { return m_economy; }

    /// The run plays with the bonuses of the profile's role at its stored level (percent /
    /// 100), whichever role a menu is showing; zeros when the table has no such level.
    void loadRoleBonus();

    /// Whether buyItem(kind, ...) would add nothing now: advanced bullets already unlimited,
    /// or that one-run purchase already made.
    bool ownsItem(int kind) const;

    /// The one-run purchases still to be used (magnet, shield, double red packets).
    [[nodiscard]] bool boughtMagnet() const { return magnetBought; }
    [[nodiscard]] bool boughtShield() const { return shieldBought; }
    /// 1 while double red packets are bought for the run, else 0.
    [[nodiscard]] int getRedBagAddition() const { return redBagAddition; }
    /// Role 3's perks of this run, not yet used.
    [[nodiscard]] bool hasRole3Resurgence() const { return role3Resurgence; }
    [[nodiscard]] bool hasRole3AllClear() const { return role3AllClear; }

    /// The tutorial is pending (the stored "firstGame" as the run scene found it).
    [[nodiscard]] bool firstGamePending() const { return isFirstGame; }
    /// The run plays the campaign although the tutorial is pending.
    void skipFirstGame() { isFirstGame = false; }

    /// The role level's bonuses as fractions (percent / 100).
    [[nodiscard]] float getRedBagBonus() const { return redBagBonus; }
    [[nodiscard]] float getSprintTimeBonus() const { return sprintTimeBonus; }
    [[nodiscard]] float getScoreBonus() const { return scoreBonus; }
    void setRoleBonus(float redBagFraction, float sprintFraction, float scoreFraction);
    /// The level of the current role as last set or reloaded, without asking the store.
    [[nodiscard]] int cachedRoleLevel() const { return roleLevel; }

    /// Every field by name as text (floats exact, in hex), for a replay to keep and give back.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> fieldValues() const;
    /// Sets the field of that name from fieldValues' text; other names are left alone.
    void restoreField(const std::string& name, const std::string& value);

    // Written directly by the menus, the run driver, the registry and the results screen.
    int32_t gameMode = 1;
    int32_t levelId = 1;
    bool targetReached = false;
    int32_t killCount = 0;
    int32_t eliteKillCount = 0;
    int32_t bullet = 0;
    int32_t daoDan = 0;
    bool returnToLevelSelect = false;

private:
    struct FieldTable;

    Role() = default;

    int32_t score = 0;
    int32_t distance = 0;
    bool isFirstGame = true;
    float redBagBonus = 0;
    float sprintTimeBonus = 0;
    float scoreBonus = 0;
    int32_t roleId = 1;
    int32_t roleLevel = 1;
    int32_t redBag = 0;
    bool magnetBought = false;
    bool shieldBought = false;
    int32_t redBagAddition = 0;
    bool role3Resurgence = false;
    bool role3AllClear = false;

    RoleEconomy m_economy;
};
