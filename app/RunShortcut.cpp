#include "app/RunShortcut.h"

#include "data/Role.h"
#include "data/UserData.h"
#include "platform/files/FileUtils.h"
#include "world/CustomMap.h"
#include "world/MapShape.h"

namespace ld {

std::string RunShortcut::missingContent(const CommandLine::RunRequest& run) {
    FileUtils& files = FileUtils::getInstance();
    // A map that cannot be played is refused as a missing one is.
    auto refused = [](int level) -> std::string {
        auto map = MapShape::loadPlayable(level);
        return map ? std::string() : map.error().text();
    };
    if (!run.endless) {
        std::string map = CustomMap::mapFileName(run.level);
        if (!files.exists(map)) {
            return "level " + std::to_string(run.level) + " has no map (" + map + ")";
        }
        if (std::string why = refused(run.level); !why.empty()) {
            return "level " + std::to_string(run.level) + "'s map is refused: " + why;
        }
        return {};
    }
    // The endless draw takes its maps from the twenty campaign levels.
    for (int level = 1; level <= 20; ++level) {
        std::string map = CustomMap::mapFileName(level);
        if (!files.exists(map)) {
            return "the endless mode needs the map of level " + std::to_string(level) + " (" + map +
                   ")";
        }
        if (std::string why = refused(level); !why.empty()) {
            return "the endless mode needs the map of level " + std::to_string(level) +
                   ", which is refused: " + why;
        }
    }
    return {};
}

void RunShortcut::prepareProfile(const CommandLine::RunRequest& run, std::optional<int> role) {
    Role* profile = Role::getInstance();
    profile->initGameData();
    profile->initBuyData();
    profile->initGameLevel();
    profile->clearSelectData();
    profile->gameMode = run.endless ? 2 : 1;
    profile->levelId = run.endless ? 1 : run.level;
    profile->setRoleId(role.value_or(UserData::getSelectRoleId()));
    profile->loadRoleBonus();
    if (profile->getRoleId() == 3) {
        profile->setRole3Resurgence();
    }
}

}  // namespace ld
