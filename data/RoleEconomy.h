#pragma once

#include <cstdint>

/// The profile's economy on the store: red packets paid, checked and given back, stamina spent
/// and refilled. Role keeps one and answers the rules' payMoney and useTiLi through it.
class RoleEconomy {
public:
    /// One stamina point comes back every interval, up to UserData::kMaxTiLi.
    static constexpr int64_t kTiLiIntervalMillis = 300'000;

    /// Pays a price: type 1 red packets (false when short, nothing changes), type 2 free,
    /// anything else fails.
    bool payMoney(int priceType, int amount);
    /// Whether payMoney(priceType, amount) would succeed now.
    [[nodiscard]] bool canPay(int priceType, int amount) const;
    /// Gives back what payMoney(priceType, amount) took: the red packets of type 1.
    void refundMoney(int priceType, int amount);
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
};
