#include "data/RoleEconomy.h"

#include <algorithm>

#include "data/DataEvents.h"
#include "data/GameEventData.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"
#include "platform/core/Clock.h"

namespace {

void saveStaminaClock(int64_t millis) {
    UserData::saveRoleTiLiCountDownLo(TimeStamp::loInt(millis));
    UserData::saveRoleTiLiCountDownHi(TimeStamp::hiInt(millis));
}

}  // namespace

bool RoleEconomy::payMoney(int priceType, int amount) {
    if (priceType == 2) {
        return true;
    }
    if (priceType != 1) {
        return false;
    }
    int owned = UserData::getRedBag();
    if (amount < 0 || owned - amount < 0) {
        return false;
    }
    UserData::saveRedBag(owned - amount);
    postGameEvent(GameEvents::ChangeRedBagCount);
    return true;
}

bool RoleEconomy::canPay(int priceType, int amount) const {
    return priceType == 2 || (priceType == 1 && amount >= 0 && UserData::getRedBag() - amount >= 0);
}

void RoleEconomy::refundMoney(int priceType, int amount) {
    if (priceType != 1 || amount <= 0) {
        return;
    }
    UserData::saveRedBag(UserData::addCounter(UserData::getRedBag(), amount));
    postGameEvent(GameEvents::ChangeRedBagCount);
}

bool RoleEconomy::payToPass(int levelId, int priceType, int price) {
    UserData::Transaction tx;
    if (!payMoney(priceType, price)) {
        return false;
    }
    if (levelId > UserData::getAccomplishLevelCount()) {
        UserData::saveAccomplishLevelCount(levelId);
    }
    return tx.commit();
}

bool RoleEconomy::useTiLi(int n) {
    int stamina = UserData::getRoleTiLi();
    if (stamina == UserData::kMaxTiLi) {
        saveStaminaClock(TimeStamp::forwardNow());
    }
    if (stamina - n < 0) {
        return false;
    }
    UserData::saveRoleTiLi(stamina - n);
    return true;
}

int RoleEconomy::catchUpTiLi() {
    const int stamina = UserData::getRoleTiLi();
    if (stamina >= UserData::kMaxTiLi) {
        return -1;
    }
    // A clock set back earns nothing and moves nothing: counting goes on once it is past the
    // latest time seen.
    if (ld::Clock::nowMillis() < UserData::getLatestTime()) {
        return static_cast<int>(kTiLiIntervalMillis / 1000);
    }
    const int64_t now = TimeStamp::forwardNow();
    const int64_t clock = TimeStamp::makeLonglong(UserData::getRoleTiLiCountDownLo(),
                                                  UserData::getRoleTiLiCountDownHi());
    if (clock > now) {
        // Only a damaged or older save gets here: the stamina stays and the interval restarts.
        saveStaminaClock(now);
        return static_cast<int>(kTiLiIntervalMillis / 1000);
    }
    // Unsigned: a damaged clock far in the past must not overflow the difference.
    const uint64_t elapsed = static_cast<uint64_t>(now) - static_cast<uint64_t>(clock);
    const uint64_t intervals = elapsed / kTiLiIntervalMillis;
    const uint64_t room = static_cast<uint64_t>(UserData::kMaxTiLi - stamina);
    UserData::saveRoleTiLi(stamina + static_cast<int>(std::min(intervals, room)));
    if (intervals >= room) {
        return -1;
    }
    const auto rem = static_cast<int64_t>(elapsed % kTiLiIntervalMillis);
    saveStaminaClock(now - rem);
    return static_cast<int>((kTiLiIntervalMillis - rem) / 1000);
}

bool RoleEconomy::gainTiLiPoint() {
    const int stamina = UserData::getRoleTiLi();
    // A clock set back earns nothing: the countdown starts again and the point waits.
    if (ld::Clock::nowMillis() < UserData::getLatestTime()) {
        return stamina < UserData::kMaxTiLi;
    }
    if (stamina <= UserData::kMaxTiLi - 2) {
        saveStaminaClock(TimeStamp::forwardNow());
        UserData::saveRoleTiLi(stamina + 1);
        return true;
    }
    UserData::saveRoleTiLi(UserData::kMaxTiLi);
    return false;
}
