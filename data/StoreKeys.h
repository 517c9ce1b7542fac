#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// How a stored value is kept.
enum class StoreType { Bool, Int, Text };

/// One key of the settings store: its name, type, the value a read gives when it was never
/// written, and the clamp a write applies. A numbered key ("KeyRoleLevel_%d") stands for one
/// key per number from first to last.
struct StoreKey {
    const char* pattern;
    StoreType type;
    int defaultValue = 0;  // bools as 0 / 1
    const char* defaultText = "";
    int first = 0;
    int last = -1;  // last < first: a plain key, no number
    int minValue = INT32_MIN;
    int maxValue = INT32_MAX;
    int lowestRead = INT32_MIN;  // a stored value below it reads as the default (warned)

    [[nodiscard]] constexpr bool numbered() const { return last >= first; }
    /// The stored name; n is used only by a numbered key.
    [[nodiscard]] std::string name(int n = 0) const;
    [[nodiscard]] constexpr bool defaultBool() const { return defaultValue != 0; }
    [[nodiscard]] constexpr int clamp(int v) const {
        return v < minValue ? minValue : v > maxValue ? maxValue : v;
    }
};

/// A key's stored name, made without the heap: a read or write of a setting in a frame
/// costs no allocation.
class StoreKeyName {
public:
    explicit StoreKeyName(const StoreKey& key, int n = 0);
    StoreKeyName(const StoreKeyName&) = delete;
    StoreKeyName& operator=(const StoreKeyName&) = delete;
    [[nodiscard]] std::string_view view() const { return m_view; }

private:
    char m_buf[64];
    std::string_view m_view;
};

/// Every key the game stores, in the order the save tool and the state dump list them. The
/// store's accessors (UserData) take names, types and defaults from here.
namespace StoreKeys {
inline constexpr StoreKey music{"music", StoreType::Bool, 1};
inline constexpr StoreKey sound{"sound", StoreType::Bool, 1};
inline constexpr StoreKey control{"SoundControl", StoreType::Bool, 1};
inline constexpr StoreKey musicVolume{"KeyMusicVolume", StoreType::Int, 100, "", 0, -1, 0, 100};
inline constexpr StoreKey soundVolume{"KeySoundVolume", StoreType::Int, 100, "", 0, -1, 0, 100};
inline constexpr StoreKey reduceFlashing{"KeyReduceFlashing", StoreType::Bool, 0};
inline constexpr StoreKey ghost{"KeyGhost", StoreType::Bool, 1};
// "zh", "en"; empty follows the system.
inline constexpr StoreKey language{"KeyLanguage", StoreType::Text};
inline constexpr StoreKey firstGame{"firstGame", StoreType::Bool, 1};
inline constexpr StoreKey playGameCount{"PlayGameCount", StoreType::Int};
// -1 is unlimited; no count of ammunition is below that.
inline constexpr StoreKey bulletCount{"BulletCount", StoreType::Int, 0, "", 0, -1,
                                      INT32_MIN,     INT32_MAX,      -1};
inline constexpr StoreKey daoDanCount{"DaoDanCount", StoreType::Int, 0, "", 0, -1,
                                      INT32_MIN,     INT32_MAX,      0};
inline constexpr StoreKey infiniteBullet{"isInfiniteBullet", StoreType::Bool, 0};
inline constexpr StoreKey accomplishLevelCount{"KeyALevelCount", StoreType::Int, 0, "", 0, -1, 1,
                                               INT32_MAX};
inline constexpr StoreKey overbalanceBagGetCount{"OverbalanceBagGetCount", StoreType::Int};
inline constexpr StoreKey redBag{"KeyRedBag", StoreType::Int};
inline constexpr StoreKey buyMagnet{"KeyBuyMagnet", StoreType::Bool, 0};
inline constexpr StoreKey buyShield{"KeyBuyShield", StoreType::Bool, 0};
inline constexpr StoreKey buyRedBagDouble{"KeyBuyRedBagDouble", StoreType::Bool, 0};
inline constexpr StoreKey roleId{"KeyRoleId_%d", StoreType::Int, 0, "", 1, 3};
inline constexpr StoreKey roleLevel{"KeyRoleLevel_%d", StoreType::Int, 1, "", 1, 3, 1, 100};
inline constexpr StoreKey selectRoleId{"KeySelectRoleId", StoreType::Int, 1};
inline constexpr StoreKey roleTiLi{"KeyRoleTiLi", StoreType::Int, 0, "", 0, -1, 0, 50};
inline constexpr StoreKey roleTiLiCountDownLo{"KeyRoleTiLiCountDownLo", StoreType::Int};
inline constexpr StoreKey roleTiLiCountDownHi{"KeyRoleTiLiCountDownHi", StoreType::Int};
inline constexpr StoreKey latestTimeLo{"KeyLatestTimeLo", StoreType::Int};
inline constexpr StoreKey latestTimeHi{"KeyLatestTimeHi", StoreType::Int};
inline constexpr StoreKey latestDate{"KeyLatestDate", StoreType::Text};
inline constexpr StoreKey loginAwardProgress{
    "KeyLoginAwardProgress_%d", StoreType::Int, 0, "", 1, 7};
inline constexpr StoreKey loginAwardDate{"KeyGetLoginAwardDate_%d", StoreType::Text, 0, "", 1, 7};
inline constexpr StoreKey loginAwardComplete{"KeyGetLoginAwardComplete", StoreType::Bool, 1};
inline constexpr StoreKey userQuestDate{"KeyUserQuestDate", StoreType::Text};
inline constexpr StoreKey userQuestId{"KeyUserQuestId", StoreType::Int};
inline constexpr StoreKey userQuestState{"KeyUserQuestState", StoreType::Int};
inline constexpr StoreKey toDayPlayGameCount{"KeyToDayPlayGameCount", StoreType::Int};
inline constexpr StoreKey toDayBuyRedBagDoubleCount{"KeyToDayBuyRedBagDoubleCount", StoreType::Int};
inline constexpr StoreKey toDayBuyDaoDanCount{"KeyToDayBuyDaoDanCount", StoreType::Int};
inline constexpr StoreKey toDayBuyAdvancedBulletCount{"KeyToDayBuyAdvancedBulletCount",
                                                      StoreType::Int};
inline constexpr StoreKey toDayInToAwardLevelCount{"KeyToDayInToAwardLevelCount", StoreType::Int};
inline constexpr StoreKey toDayRedBagCount{"KeyToDayRedBagCount", StoreType::Int};
inline constexpr StoreKey toDayUseMagnetCount{"KeyToDayUseMagnetCount", StoreType::Int};
inline constexpr StoreKey toDayDistanceCount{"KeyToDayDistanceCount", StoreType::Int};
inline constexpr StoreKey toDayBestScore{"KeyToDayBestScore", StoreType::Int};
inline constexpr StoreKey rankList{"rankList_%d", StoreType::Int, 0, "", 0, 3};

/// The whole table.
std::span<const StoreKey* const> all();

/// A stored name resolved to its key and number.
struct Found {
    const StoreKey* key;
    int number;
};
/// The key a stored name belongs to ("KeyRoleLevel_2" → roleLevel, 2); none for a name the
/// game does not store.
[[nodiscard]] std::optional<Found> find(std::string_view name);
}  // namespace StoreKeys
