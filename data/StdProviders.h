#pragma once

#include <memory>
#include <vector>

#include "data/StdRecords.h"

/// Shows the engine's message box with the title "error"; the game goes on.
void showLookupError(const char* message);

/// Owns one table's records in file order and finds them by a key column.
template <class T>
class StdTable {
public:
    using Records = std::vector<std::unique_ptr<T>>;

    explicit StdTable(Records records)
        : records(std::move(records)), count(static_cast<int>(this->records.size())) {}

    [[nodiscard]] int getCount() const { return count; }
    [[nodiscard]] const Records& getRecords() const { return records; }

protected:
    // The first row whose key matches wins, so a duplicated id keeps its earlier row.
    template <class Key>
    T* findFirst(Key key, int value) const {
        for (const auto& r : records) {
            if ((*r).*key == value) {
                return r.get();
            }
        }
        return nullptr;
    }

    // Ids below 1 are a caller's mistake: they show the data-error box and find nothing.
    T* findById(int id, const char* messageBelowOne) const {
        if (id < 1) {
            showLookupError(messageBelowOne);
            return nullptr;
        }
        return findFirst(&T::id, id);
    }

    Records records;
    int count;
};

class StdSkillProvider : public StdTable<StdSkill> {
public:
    using StdTable::StdTable;
    [[nodiscard]] StdSkill* getStdSkillByID(int id) const { return findFirst(&StdSkill::id, id); }
};

class StdLevelProvider : public StdTable<StdLevel> {
public:
    using StdTable::StdTable;
    [[nodiscard]] StdLevel* getStdLevelById(int id) const;
};

class StdSelectLevelProvider : public StdTable<StdSelectLevel> {
public:
    using StdTable::StdTable;
    [[nodiscard]] StdSelectLevel* getStdSelectLevelById(int id) const;
};

class StdRoleProvider : public StdTable<StdRole> {
public:
    using StdTable::StdTable;
    [[nodiscard]] StdRole* getStdRoleById(int id) const;
};

class StdRoleLevelProvider : public StdTable<StdRoleLevel> {
public:
    using StdTable::StdTable;
    [[nodiscard]] StdRoleLevel* getStdRoleLevelById(int id) const;
};

class StdQuestProvider : public StdTable<StdQuest> {
public:
    using StdTable::StdTable;
    [[nodiscard]] StdQuest* getStdQuestById(int id) const;
};

class StdShopItemProvider : public StdTable<StdShopItem> {
public:
    using StdTable::StdTable;
    /// Matches the index column; n <= 0 finds nothing, silently.
    [[nodiscard]] StdShopItem* getStdShopItemById(int n) const;
};

class StdloginAwardProvider : public StdTable<StdloginAward> {
public:
    using StdTable::StdTable;
    [[nodiscard]] StdloginAward* getStdloginAwardById(int id) const;
};

class StdPropertyProvider : public StdTable<StdProperty> {
public:
    using StdTable::StdTable;
    /// Matches the index column, not the item id.
    [[nodiscard]] StdProperty* getStdPropertyById(int n) const;
};
