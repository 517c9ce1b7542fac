#pragma once

#include "data/DataEvents.h"

/// Every named game event, as senders post it and listeners register for it. The payload,
/// when there is one, is a GameEventData (data/GameEventData.h) living for the dispatch only.
namespace GameEvents {

/// The tutorial gift window's gift taken: {gift type 1 to 5}.
inline constexpr const char* GuideGiftWin = "GameEvent_GuideGiftWin";
/// A level picked in the level prompt; the main menu opens the item selection.
inline constexpr const char* SelectLevelComplete = "GameEvent_SelectLevelComplete";
/// The assorted bundle closed; the main menu opens the login awards.
inline constexpr const char* OpenLoginAwardWin = "GameEvent_OpenLoginAwardWin";
/// The login awards closed; the main menu opens the level selection.
inline constexpr const char* CloseLoginAwardWin = "GameEvent_CloseLoginAwardWin";

inline constexpr const char* kAll[] = {
    SystemGiftBagWinClock, PayCallBackEvent,  TiLiFillEvent,
    ChangeRedBagCount,     ChangeTiLiCount,   GuideGiftWin,
    SelectLevelComplete,   OpenLoginAwardWin, CloseLoginAwardWin,
};

/// Fixed listener priorities: the main menu hears an event before the windows do.
inline constexpr int kPriorityMainMenu = 10;
inline constexpr int kPriorityWindow = 11;
inline constexpr int kPriorityTiLiWin = 1;

}  // namespace GameEvents
