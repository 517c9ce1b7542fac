/*
 * Holds the storage for GameData's static pointers, which start null, and creates or drops the
 * objects behind them. Ownership stays in GameData::install, which keeps one static owner per
 * type, so a type can back only one slot. The includes supply the complete types that creating and
 * deleting these objects needs.
 */
#include "data/GameData.h"

#include "data/StdProviders.h"
#include "data/UserLoginAward.h"
#include "data/UserQuest.h"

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
UserQuestMrg* GameData::pUserQuestMgr = nullptr;

void GameData::initModels() {
    install(pUserLoginAwardMgr, std::make_unique<UserLoginAwardMgr>());
    install(pUserQuestMgr, std::make_unique<UserQuestMrg>());
}

// The type is spelled out in each call because P cannot be deduced from nullptr. Pointers copied
// out of the slots earlier dangle after this call.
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
    install<UserLoginAwardMgr>(pUserLoginAwardMgr, nullptr);
    install<UserQuestMrg>(pUserQuestMgr, nullptr);
}
