#include "data/UserLoginAward.h"

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"

UserLoginAward::UserLoginAward(int id) : m_id(id) {
    if (GameData::pStdloginAwardProvider) {
        award = GameData::pStdloginAwardProvider->getStdloginAwardById(id);
    }
    progress = UserData::getLoginAwardProgress(id);
    date = UserData::getLoginAwardDate(id);
}

int UserLoginAward::getId() const {
    // Without an award row, the id given to the constructor still serves as the key into the
    // store.
    return award ? award->id : m_id;
}

void UserLoginAward::changeLoginAwardProgress(int newProgress) {
    // The date goes first: a claimable day without its date would let a second day unlock
    // the same day after an interrupted write.
    if (newProgress == 1) {
        date = TimeStamp::forwardToday();
        UserData::saveLoginAwardDate(getId(), date);
    }
    progress = newProgress;
    UserData::saveLoginAwardProgress(getId(), newProgress);
}

UserLoginAwardMgr::UserLoginAwardMgr() {
    // Without the provider there are no days, so mayAward stays false and getUserLoginAwardById
    // returns null.
    int count = GameData::pStdloginAwardProvider ? GameData::pStdloginAwardProvider->getCount() : 0;
    for (int id = 1; id <= count; ++id) {
        days.push_back(std::make_unique<UserLoginAward>(id));
    }
    mayAward = false;
    setTodayMayAward();
}

void UserLoginAwardMgr::setTodayMayAward() {
    mayAward = false;
    // A date set back counts as the latest day seen, so it unlocks nothing new.
    std::string today = TimeStamp::forwardToday();
    for (size_t i = 0; i < days.size(); ++i) {
        UserLoginAward& day = *days[i];
        if (day.progress == 1) {
            mayAward = true;
            continue;
        }
        if (day.progress == 2) {
            continue;
        }
        // The first locked day: unlock it unless an earlier day was unlocked today.
        bool unlockedToday = false;
        if (i != 0 && day.getId() != 1) {
            for (size_t j = 0; j < i; ++j) {
                unlockedToday = unlockedToday || days[j]->date == today;
            }
        }
        if (!unlockedToday) {
            mayAward = true;
            day.changeLoginAwardProgress(1);
        }
        return;
    }
    UserData::saveLoginAwardComplete(false);
}

UserLoginAward* UserLoginAwardMgr::getUserLoginAwardById(int id) const {
    for (const auto& d : days) {
        if (d->getId() == id) {
            return d.get();
        }
    }
    return nullptr;
}

bool UserLoginAwardMgr::isNextToClaim(int id) const {
    for (const auto& d : days) {
        if (d->progress == 1) {
            return d->getId() == id;
        }
    }
    return false;
}

int UserLoginAwardMgr::bundleForDay(int id) {
    switch (id) {
        case 2:
            return 9;
        case 5:
            return 10;
        default:
            return 0;
    }
}

bool UserLoginAwardMgr::claimFreeDay(int id) {
    UserLoginAward* day = getUserLoginAwardById(id);
    if (!day || !day->award || day->award->consumeType != 0 || !isNextToClaim(id)) {
        return false;
    }
    return grantDay(*day);
}

bool UserLoginAwardMgr::claimBundleDay(int id, int bundleId) {
    UserLoginAward* day = getUserLoginAwardById(id);
    if (!day || !day->award || day->award->consumeType != 2 || bundleId == 0 ||
        bundleForDay(id) != bundleId || !isNextToClaim(id)) {
        return false;
    }
    return grantDay(*day);
}

bool UserLoginAwardMgr::grantDay(UserLoginAward& day) {
    if (day.progress != 1) {
        return false;
    }
    // Claimed before granting: whatever a grant sets off cannot claim the day again. One
    // commit: a process killed inside keeps neither the claim nor the awards.
    UserData::Transaction tx;
    day.changeLoginAwardProgress(2);
    if (day.award) {
        Role* role = Role::getInstance();
        role->buyItem(day.award->awardType1, day.award->awardCount1);
        role->buyItem(day.award->awardType2, day.award->awardCount2);
        role->buyItem(day.award->awardType3, day.award->awardCount3);
    }
    if (!tx.commit()) {
        day.progress = 1;
        return false;
    }
    return true;
}
