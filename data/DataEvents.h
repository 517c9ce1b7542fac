#pragma once

/// The named game events that the profile (Role) and the bundle grants (PayHandler) post.
/// ui/GameEvents.h adds the ones the windows post and lists them all.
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

}  // namespace GameEvents
