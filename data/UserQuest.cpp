#include "data/UserQuest.h"

#include <string>

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"
#include "platform/core/Log.h"

namespace {

// The day's counter that each progress kind reads; nothing for unknown kinds.
bool counterOf(int kind, int& value) {
    switch (kind) {
        case 1:
            value = UserData::getToDayPlayGameCount();
            return true;
        case 2:
            value = UserData::getToDayBuyRedBagDoubleCount();
            return true;
        case 3:
            value = UserData::getToDayBuyDaoDanCount();
            return true;
        case 4:
            value = UserData::getToDayBuyAdvancedBulletCount();
            return true;
        case 5:
            // The profile's run score is always 0 when quests update; the results screen
            // keeps the day's best instead.
            value = UserData::getToDayBestScore();
            return true;
        case 6:
            value = UserData::getToDayInToAwardLevelCount();
            return true;
        case 7:
            value = UserData::getToDayRedBagCount();
            return true;
        case 8:
            value = UserData::getToDayUseMagnetCount();
            return true;
        case 9:
            value = UserData::getToDayDistanceCount();
            return true;
        default:
            return false;
    }
}

}  // namespace

UserQuest::UserQuest(int id) {
    // Below 1 the look-up would show its error box; such an id only comes from a damaged save.
    if (id >= 1 && GameData::pStdQuestProvider) {
        quest = GameData::pStdQuestProvider->getStdQuestById(id);
    }
}

void UserQuest::updateUserQuest() {
    int value = 0;
    if (quest && counterOf(quest->targetType, value)) {
        changeUserQuestProgress(value);
    }
}

void UserQuest::changeUserQuestProgress(int value) {
    progress = value;
    if (UserData::getUserQuestState() == 3) {
        state = 3;  // claimed stays claimed for the day
    } else {
        state = (quest && progress < quest->targetCount) ? 1 : 2;
    }
    UserData::saveUserQuestState(state);
}

void UserQuest::changeUserQuestState(int newState) {
    state = static_cast<int8_t>(newState);
    UserData::saveUserQuestState(newState);
}

bool UserQuest::claim() {
    // The store decides: another view of today's quest may have claimed it already.
    if (!quest || state != 2 || UserData::getUserQuestState() != 2) {
        return false;
    }
    UserData::Transaction tx;
    changeUserQuestState(3);
    Role::getInstance()->buyItem(quest->awardType, quest->awardCount);
    if (!tx.commit()) {
        state = 2;
        return false;
    }
    return true;
}

UserQuestMrg::UserQuestMrg() {
    createTodayQuest();
}

void UserQuestMrg::createTodayQuest() {
    // A date set back is still the latest day seen: its quest and counters stay.
    std::string today = TimeStamp::forwardToday();
    if (UserData::getToDayUserQuestDate() == today) {
        int storedId = UserData::getToDayUserQuestId();
        todayQuest = std::make_unique<UserQuest>(storedId);
        if (!todayQuest->quest && storedId != kDailyQuestId) {
            ld::Log::warning("daily quest: config/quest.plist has no quest " +
                             std::to_string(storedId) + " (the saved quest of today); quest " +
                             std::to_string(kDailyQuestId) + " instead");
            todayQuest = std::make_unique<UserQuest>(kDailyQuestId);
            UserData::saveToDayUserQuestId(kDailyQuestId);
        }
    } else {
        todayQuest = std::make_unique<UserQuest>(kDailyQuestId);
        // One commit, so a reset cut short is done again, whole, at the next start.
        UserData::Transaction tx;
        UserData::saveToDayUserQuestId(kDailyQuestId);
        UserData::saveUserQuestState(0);
        UserData::resetToDayCounters();
        UserData::saveToDayUserQuestDate(today);
        tx.commit();
    }
    if (!todayQuest->quest) {
        ld::Log::error("daily quest: config/quest.plist has no quest " +
                       std::to_string(kDailyQuestId) + "; there is no quest today");
    }
    todayQuest->updateUserQuest();
}

void UserQuestMrg::updateToDayQuest() {
    if (!todayQuest || UserData::getToDayUserQuestDate() != TimeStamp::forwardToday()) {
        createTodayQuest();
        return;
    }
    todayQuest->updateUserQuest();
}
