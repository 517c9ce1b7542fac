#include "data/GameData.h"

#include "data/StdProviders.h"

StdSkillProvider* GameData::pStdSkillProvider = nullptr;
StdLevelProvider* GameData::pStdLevelProvider = nullptr;
StdSelectLevelProvider* GameData::pStdSelectLevelProvider = nullptr;
StdRoleProvider* GameData::pStdRoleProvider = nullptr;
StdRoleLevelProvider* GameData::pStdRoleLevelProvider = nullptr;
StdQuestProvider* GameData::pStdQuestProvider = nullptr;
StdShopItemProvider* GameData::pStdShopItemProvider = nullptr;
StdloginAwardProvider* GameData::pStdloginAwardProvider = nullptr;
StdPropertyProvider* GameData::pStdPropertyProvider = nullptr;
UserLoginAwardMgr* GameData::pUserLoginAwardMgr = nullptr;
UserQuestMgr* GameData::pUserQuestMgr = nullptr;

void GameData::clear() {
    install<StdSkillProvider>(pStdSkillProvider, nullptr);
    install<StdLevelProvider>(pStdLevelProvider, nullptr);
    install<StdSelectLevelProvider>(pStdSelectLevelProvider, nullptr);
    install<StdRoleProvider>(pStdRoleProvider, nullptr);
    install<StdRoleLevelProvider>(pStdRoleLevelProvider, nullptr);
    install<StdQuestProvider>(pStdQuestProvider, nullptr);
    install<StdShopItemProvider>(pStdShopItemProvider, nullptr);
    install<StdloginAwardProvider>(pStdloginAwardProvider, nullptr);
    install<StdPropertyProvider>(pStdPropertyProvider, nullptr);
}
