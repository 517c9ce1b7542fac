#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

/// The data tables' file format: every integer column is stored XORed with one 32-bit mask.
/// The table tool and the game's reader both use this, so the mask lives only here.
///
/// A table file is an XML property list whose root dictionary holds "configList", an array
/// of one dictionary per record. String columns hold the text as it is. Integer columns hold
/// mask(value), written as a signed decimal <integer>; a reader takes the value's integer
/// interpretation, keeps its low 32 bits (so a writer may also spell it unsigned) and
/// unmasks them.
namespace TableFormat {

inline constexpr uint32_t kIntegerMask = 0x5A17C0DEu;

[[nodiscard]] constexpr int32_t mask(int32_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(value) ^ kIntegerMask);
}

[[nodiscard]] constexpr int32_t unmask(int32_t stored) {
    return static_cast<int32_t>(static_cast<uint32_t>(stored) ^ kIntegerMask);
}

/// The key of the record array in a table file's root dictionary.
inline constexpr std::string_view kListKey = "configList";

enum class ColumnType { Integer, String };

struct Column {
    std::string_view key;
    ColumnType type;
};

/// One table: its short name (also the base name of its source and of its file), the
/// resource path the game loads, the column that identifies a record, and the columns in
/// record order.
struct TableSchema {
    std::string_view name;
    std::string_view resource;
    std::string_view keyColumn;
    std::span<const Column> columns;
};

namespace detail {
constexpr ColumnType I = ColumnType::Integer;
constexpr ColumnType S = ColumnType::String;
inline constexpr std::array<Column, 5> kSkill{
    {{"id", I}, {"type", I}, {"harm", I}, {"interval", I}, {"speed", I}}};
inline constexpr std::array<Column, 11> kLevel{{{"id", I},
                                                {"star", I},
                                                {"targetType", I},
                                                {"targetCount", I},
                                                {"targetType2", I},
                                                {"targetCount2", I},
                                                {"targetType3", I},
                                                {"targetCount3", I},
                                                {"awradType", I},
                                                {"awardCount", I},
                                                {"desc", S}}};
inline constexpr std::array<Column, 4> kSelectLevel{{{"id", I}, {"x", I}, {"y", I}, {"order", I}}};
inline constexpr std::array<Column, 8> kRole{{{"id", I},
                                              {"hp", I},
                                              {"baseAttack", I},
                                              {"expertAttack", I},
                                              {"name", I},
                                              {"attackDesc", S},
                                              {"priceType", I},
                                              {"price", I}}};
inline constexpr std::array<Column, 6> kRoleLevel{{{"id", I},
                                                   {"redBagAdd", I},
                                                   {"sprintTimeAdd", I},
                                                   {"scoreAdd", I},
                                                   {"expendType", I},
                                                   {"expendCount", I}}};
inline constexpr std::array<Column, 6> kQuest{{{"id", I},
                                               {"targetType", I},
                                               {"targetCount", I},
                                               {"awardType", I},
                                               {"awardCount", I},
                                               {"desc", S}}};
inline constexpr std::array<Column, 6> kShopItem{
    {{"index", I}, {"id", I}, {"count", I}, {"priceType", I}, {"price", I}, {"desc", S}}};
inline constexpr std::array<Column, 11> kLoginGiftBag{{{"id", I},
                                                       {"awardType1", I},
                                                       {"awardCount1", I},
                                                       {"awardType2", I},
                                                       {"awardCount2", I},
                                                       {"awardType3", I},
                                                       {"awardCount3", I},
                                                       {"consumeType", I},
                                                       {"consumeCount", I},
                                                       {"icon", I},
                                                       {"desc", S}}};
inline constexpr std::array<Column, 6> kProperty{{{"index", I},
                                                  {"itemId", I},
                                                  {"itemCount", I},
                                                  {"priceType", I},
                                                  {"price", I},
                                                  {"itemName", S}}};
}  // namespace detail

/// The nine tables in the order the game loads them.
inline constexpr std::array<TableSchema, 9> kTables{{
    {"skill", "config/skill.plist", "id", detail::kSkill},
    {"level", "config/level.plist", "id", detail::kLevel},
    {"selectLevel", "config/selectLevel.plist", "id", detail::kSelectLevel},
    {"role", "config/role.plist", "id", detail::kRole},
    {"rolelevel", "config/rolelevel.plist", "id", detail::kRoleLevel},
    {"quest", "config/quest.plist", "id", detail::kQuest},
    {"shopItem", "config/shopItem.plist", "index", detail::kShopItem},
    {"loginGiftBag", "config/loginGiftBag.plist", "id", detail::kLoginGiftBag},
    {"property", "config/property.plist", "index", detail::kProperty},
}};

/// The table with this short name ("level", "rolelevel", ...), or null.
[[nodiscard]] constexpr const TableSchema* findTable(std::string_view name) {
    for (const TableSchema& t : kTables) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

}  // namespace TableFormat
