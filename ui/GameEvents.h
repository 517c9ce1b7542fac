#pragma once

/// Every named game event, as senders post it and listeners register for it. The payload,
/// when there is one, is a GameEventData (data/GameEventData.h) living for the dispatch only.
namespace GameEvents {

/// A bundle grant or a SystemMessageWin (6, 7, 8) answered: {window id, result}. Result 1:
/// accepted and its bundle granted; 2: declined, closed or (8) the countdown ran out; 3: only
/// with window 7, the pause window's "give up": the run ends as after a declined death (to
/// the results), with nothing granted.
inline constexpr const char* SystemGiftBagWinClock = "GameEvent_SystemGiftBagWinClock";
/// Bundles 9 to 14 granted: {bundle id}.
inline constexpr const char* PayCallBackEvent = "GameEvent_PayCallBackEvent";
/// Bundle 5: stamina refilled.
inline constexpr const char* TiLiFillEvent = "GameEvent_TiLiFillEvent";
/// Red packets added or spent.
inline constexpr const char* ChangeRedBagCount = "GameEvent_ChangeRedBagCount";
/// Stamina added.
inline constexpr const char* ChangeTiLiCount = "GameEvent_ChangeTiLiCount";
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
