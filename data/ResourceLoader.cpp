#include "data/ResourceLoader.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "data/GameData.h"
#include "data/StdProviders.h"
#include "data/TableFormat.h"
#include "data/TableReader.h"
#include "platform/core/Log.h"

namespace {

template <class T>
struct Column {
    const char* key;
    TableFormat::ColumnType type;
    void (*read)(T& record, const TableCell& cell);
};

template <class T, auto Member>
constexpr bool isInteger = std::is_same_v<std::remove_cvref_t<decltype(T{}.*Member)>, int>;

template <class T, auto Member>
void readField(T& record, const TableCell& cell) {
    if constexpr (isInteger<T, Member>) {
        record.*Member = std::get<int32_t>(cell);
    } else {
        record.*Member = std::get<std::string>(cell);
    }
}

template <class C, class F>
C classOf(F C::*);

template <auto Member>
Column<decltype(classOf(Member))> col(const char* key) {
    using T = decltype(classOf(Member));
    return {
        key,
        isInteger<T, Member> ? TableFormat::ColumnType::Integer : TableFormat::ColumnType::String,
        &readField<T, Member>};
}

// Reads one table through the reader the table tool uses, so the game starts on exactly
// the files the tool accepts; anything else is fatal for start-up.
template <class T>
ld::Result<int> readTable(const char* file, std::initializer_list<Column<T>> columns,
                          std::vector<std::unique_ptr<T>>& out) {
    const TableFormat::TableSchema* schema = nullptr;
    for (const TableFormat::TableSchema& s : TableFormat::kTables) {
        if (s.resource == file) {
            schema = &s;
        }
    }
    if (!schema) {
        return ld::LoadError{file, 0, "not one of the game's tables"};
    }
    // Where each of the record's fields sits among the schema's cells.
    std::vector<size_t> cellOf;
    for (const Column<T>& c : columns) {
        size_t i = 0;
        while (i < schema->columns.size() && schema->columns[i].key != c.key) {
            ++i;
        }
        if (i == schema->columns.size() || schema->columns[i].type != c.type) {
            return ld::LoadError{file, 0,
                                 std::string("the game reads a column \"") + c.key +
                                     "\" that the table's schema lacks or types otherwise"};
        }
        cellOf.push_back(i);
    }
    auto table = TableReader::readResource(*schema);
    if (!table) {
        return table.error();
    }
    out.clear();
    out.reserve(table->rows.size());
    for (const TableRow& row : table->rows) {
        auto record = std::make_unique<T>();
        size_t k = 0;
        for (const Column<T>& c : columns) {
            c.read(*record, row.cells[cellOf[k++]]);
        }
        out.push_back(std::move(record));
    }
    return static_cast<int>(out.size());
}

template <class Provider, class T>
ld::Result<int> load(const char* file, std::initializer_list<Column<T>> columns, Provider*& slot) {
    std::vector<std::unique_ptr<T>> records;
    ld::Result<int> rows = readTable(file, columns, records);
    if (!rows) {
        ld::Log::error(rows.error().text());
        return rows;
    }
    GameData::install(slot, std::make_unique<Provider>(std::move(records)));
    return rows;
}

}  // namespace

ld::Result<int> ResourceLoader::LoaderRes() {
    for (auto read :
         {ReadStdSkillFn, ReadStdLevelFn, ReadStdSelectLevelFn, ReadRoleFn, ReadRolelevelFn,
          ReadQuestFn, ReadShopItemFn, ReadLoginGiftBag, ReadPropertyFn}) {
        if (ld::Result<int> rows = read(); !rows) {
            return rows.error();
        }
    }
    return 1;
}

int ResourceLoader::AnalysisInt(const ld::Value& dictionary, const std::string& key) {
    std::optional<int64_t> stored = dictionary[key].toInteger();
    if (!stored) {
        return 0;
    }
    // Masked values fill all 32 bits; the file may write them signed or unsigned.
    return TableFormat::unmask(static_cast<int32_t>(static_cast<uint32_t>(*stored)));
}

std::string ResourceLoader::AnalysisString(const ld::Value& dictionary, const std::string& key) {
    return dictionary[key].toString();
}

ld::Result<int> ResourceLoader::ReadStdSkillFn() {
    using T = StdSkill;
    return load<StdSkillProvider, T>(
        "config/skill.plist",
        {col<&T::id>("id"), col<&T::type>("type"), col<&T::harm>("harm"),
         col<&T::interval>("interval"), col<&T::speed>("speed")},
        GameData::pStdSkillProvider);
}

ld::Result<int> ResourceLoader::ReadStdLevelFn() {
    using T = StdLevel;
    return load<StdLevelProvider, T>(
        "config/level.plist",
        {col<&T::id>("id"), col<&T::star>("star"), col<&T::targetType>("targetType"),
         col<&T::targetCount>("targetCount"), col<&T::targetType2>("targetType2"),
         col<&T::targetCount2>("targetCount2"), col<&T::targetType3>("targetType3"),
         col<&T::targetCount3>("targetCount3"), col<&T::awradType>("awradType"),
         col<&T::awardCount>("awardCount"), col<&T::desc>("desc")},
        GameData::pStdLevelProvider);
}

ld::Result<int> ResourceLoader::ReadStdSelectLevelFn() {
    using T = StdSelectLevel;
    return load<StdSelectLevelProvider, T>(
        "config/selectLevel.plist",
        {col<&T::id>("id"), col<&T::x>("x"), col<&T::y>("y"), col<&T::order>("order")},
        GameData::pStdSelectLevelProvider);
}

ld::Result<int> ResourceLoader::ReadRoleFn() {
    using T = StdRole;
    return load<StdRoleProvider, T>(
        "config/role.plist",
        {col<&T::id>("id"), col<&T::hp>("hp"), col<&T::baseAttack>("baseAttack"),
         col<&T::expertAttack>("expertAttack"), col<&T::name>("name"),
         col<&T::attackDesc>("attackDesc"), col<&T::priceType>("priceType"),
         col<&T::price>("price")},
        GameData::pStdRoleProvider);
}

ld::Result<int> ResourceLoader::ReadRolelevelFn() {
    using T = StdRoleLevel;
    return load<StdRoleLevelProvider, T>(
        "config/rolelevel.plist",
        {col<&T::id>("id"), col<&T::redBagAdd>("redBagAdd"),
         col<&T::sprintTimeAdd>("sprintTimeAdd"), col<&T::scoreAdd>("scoreAdd"),
         col<&T::expendType>("expendType"), col<&T::expendCount>("expendCount")},
        GameData::pStdRoleLevelProvider);
}

ld::Result<int> ResourceLoader::ReadQuestFn() {
    using T = StdQuest;
    return load<StdQuestProvider, T>(
        "config/quest.plist",
        {col<&T::id>("id"), col<&T::targetType>("targetType"), col<&T::targetCount>("targetCount"),
         col<&T::awardType>("awardType"), col<&T::awardCount>("awardCount"), col<&T::desc>("desc")},
        GameData::pStdQuestProvider);
}

ld::Result<int> ResourceLoader::ReadShopItemFn() {
    using T = StdShopItem;
    return load<StdShopItemProvider, T>(
        "config/shopItem.plist",
        {col<&T::index>("index"), col<&T::id>("id"), col<&T::count>("count"),
         col<&T::priceType>("priceType"), col<&T::price>("price"), col<&T::desc>("desc")},
        GameData::pStdShopItemProvider);
}

ld::Result<int> ResourceLoader::ReadLoginGiftBag() {
    using T = StdloginAward;
    return load<StdloginAwardProvider, T>(
        "config/loginGiftBag.plist",
        {col<&T::id>("id"), col<&T::awardType1>("awardType1"), col<&T::awardCount1>("awardCount1"),
         col<&T::awardType2>("awardType2"), col<&T::awardCount2>("awardCount2"),
         col<&T::awardType3>("awardType3"), col<&T::awardCount3>("awardCount3"),
         col<&T::consumeType>("consumeType"), col<&T::consumeCount>("consumeCount"),
         col<&T::icon>("icon"), col<&T::desc>("desc")},
        GameData::pStdloginAwardProvider);
}

ld::Result<int> ResourceLoader::ReadPropertyFn() {
    using T = StdProperty;
    return load<StdPropertyProvider, T>(
        "config/property.plist",
        {col<&T::index>("index"), col<&T::itemId>("itemId"), col<&T::itemCount>("itemCount"),
         col<&T::priceType>("priceType"), col<&T::price>("price"), col<&T::itemName>("itemName")},
        GameData::pStdPropertyProvider);
}
