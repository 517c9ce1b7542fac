#pragma once

#include <cstdint>

/// The player's profile: the menu choices for the next run, the run's counters, the one-run
/// purchases and the economy (awards, prices, stamina). What outlives the process is in the
/// store (UserData); the fields here live for the process.
class Role {
public:
    /// One stamina point comes back every interval, up to UserData::kMaxTiLi.
    static constexpr int64_t kTiLiIntervalMillis = 300'000;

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
    /// Pays a price: type 1 red packets (false when short, nothing changes), type 2 free,
    /// anything else fails.
    bool payMoney(int priceType, int amount);
    /// The upgrade: pays the price and stores the role's new level in one commit; reaching
    /// the top level also makes advanced bullets unlimited. False, nothing paid, when short
    /// or the store could not keep it.
    bool buyRoleLevel(int role, int level, int priceType, int price);
    /// The results' continue: pays the price and counts the level finished in one commit.
    /// False, nothing paid, when short or the store could not keep it.
    bool payToPass(int levelId, int priceType, int price);
    /// Spends stamina; false when short. Leaving the maximum starts the refill clock.
    bool useTiLi(int n);
    /// Credits a point for every whole interval since the refill clock, time the game was
    /// closed included, and keeps the part of the interval already gone. Returns the seconds
    /// to the next point, or -1 when the stamina is full and nothing counts down. A clock in
    /// the future (the device clock went back) credits nothing and starts an interval now.
    int catchUpTiLi();
    /// An interval has run out: one point more. True when the next interval starts now.
    bool gainTiLiPoint();

    /// The run plays with the bonuses of the profile's role at its stored level (percent /
    /// 100), whichever role a menu is showing; zeros when the table has no such level.
    void loadRoleBonus();

    /// Whether payMoney(priceType, amount) would succeed now.
    bool canPay(int priceType, int amount);
    /// Gives back what payMoney(priceType, amount) took: the red packets of type 1.
    void refundMoney(int priceType, int amount);
    /// Whether buyItem(kind, ...) would add nothing now: advanced bullets already unlimited,
    /// or that one-run purchase already made.
    bool ownsItem(int kind) const;

    int32_t gameMode = 1;
    int32_t levelId = 1;
    bool targetReached = false;
    int32_t score = 0;
    int32_t distance = 0;
    int32_t killCount = 0;
    int32_t eliteKillCount = 0;
    int32_t bullet = 0;
    int32_t daoDan = 0;
    bool isFirstGame = true;
    float redBagBonus = 0;
    float sprintTimeBonus = 0;
    float scoreBonus = 0;
    bool returnToLevelSelect = false;
    int32_t roleId = 1;
    int32_t roleLevel = 1;
    int32_t redBag = 0;
    bool magnetBought = false;
    bool shieldBought = false;
    int32_t redBagAddition = 0;
    bool role3Resurgence = false;
    bool role3AllClear = false;

private:
    Role() = default;
};
