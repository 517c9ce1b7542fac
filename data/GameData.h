#pragma once

#include <memory>

class StdSkillProvider;
class StdLevelProvider;
class StdSelectLevelProvider;
class StdRoleProvider;
class StdRoleLevelProvider;
class StdQuestProvider;
class StdShopItemProvider;
class StdloginAwardProvider;
class StdPropertyProvider;
class UserLoginAwardMgr;
class UserQuestMrg;

/// The process-wide table providers and per-player managers; each null until loaded.
class GameData {
public:
    GameData() = delete;

    static StdSkillProvider* pStdSkillProvider;
    static StdLevelProvider* pStdLevelProvider;
    static StdSelectLevelProvider* pStdSelectLevelProvider;
    static StdRoleProvider* pStdRoleProvider;
    static StdRoleLevelProvider* pStdRoleLevelProvider;
    static StdQuestProvider* pStdQuestProvider;
    static StdShopItemProvider* pStdShopItemProvider;
    static StdloginAwardProvider* pStdloginAwardProvider;
    static StdPropertyProvider* pStdPropertyProvider;
    static UserLoginAwardMgr* pUserLoginAwardMgr;
    static UserQuestMrg* pUserQuestMgr;

    /// Makes p the object behind slot (owned here until replaced or cleared); null clears.
    template <class P>
    static void install(P*& slot, std::unique_ptr<P> p) {
        static std::unique_ptr<P> owner;
        owner = std::move(p);
        slot = owner.get();
    }

    /// Creates the login-award manager, then the daily-quest manager; after the tables.
    static void initModels();

    /// Deletes the providers in loading order, then the managers, and nulls every pointer.
    static void clear();
};
