#include "data/UserQuest.h"

#include "data/GameData.h"
#include "data/Role.h"
#include "data/StdProviders.h"
#include "data/TimeStamp.h"
#include "data/UserData.h"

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
            value = Role::getInstance()->getScore();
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
    if (GameData::pStdQuestProvider) {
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
    if (state != 2 || !quest) {
        return false;
    }
    changeUserQuestState(3);
    Role::getInstance()->buyItem(quest->awardType, quest->awardCount);
    return true;
}

UserQuestMrg::UserQuestMrg() {
    createTodayQuest();
}

void UserQuestMrg::createTodayQuest() {
    std::string today = TimeStamp::todayText();
    if (UserData::getToDayUserQuestDate() == today) {
        todayQuest = std::make_unique<UserQuest>(UserData::getToDayUserQuestId());
    } else {
        todayQuest = std::make_unique<UserQuest>(kDailyQuestId);
        UserData::saveToDayUserQuestDate(today);
        UserData::saveToDayUserQuestId(kDailyQuestId);
        UserData::saveUserQuestState(0);
        // Double-red-packet purchases are not part of the daily reset.
        UserData::saveToDayPlayGameCount(0);
        UserData::saveToDayBuyDaoDanCount(0);
        UserData::saveToDayBuyAdvancedBulletCount(0);
        UserData::saveToDayInToAwardLevelCount(0);
        UserData::saveToDayRedBagCount(0);
        UserData::saveToDayUseMagnetCount(0);
        UserData::saveToDayDistanceCount(0);
    }
    todayQuest->updateUserQuest();
}

void UserQuestMrg::updateToDayQuest() {
    if (todayQuest) {
        todayQuest->updateUserQuest();
    }
}
