#pragma once

#include <string>
#include <vector>

#include "tools/MapsModel.h"

namespace tool {

/// One broken rule: the rule's short name, the tile column it concerns (-1 for the whole
/// map) and what is wrong.
struct MapsRefusal {
    std::string rule;
    int column = -1;
    std::string message;
};

/// Every rule a map must keep for the game to read and play it fairly. The tutorial map (0)
/// and the award map (101) have rules of their own on top.
std::vector<MapsRefusal> checkMap(const MapsModel& map);

/// "FILE: column C: [rule] message" (or without the column).
std::string formatRefusal(const MapsModel& map, const MapsRefusal& r);

/// Tutorial lesson columns, by the player's column.
constexpr int kJumpLesson = 13;
constexpr int kHideJump = 18;
constexpr int kAttackLesson = 80;
constexpr int kHideAttack = 100;
constexpr int kHideAttackAgain = 168;
constexpr int kAllButtons = 228;
constexpr int kTutorialEnd = 265;

}  // namespace tool
