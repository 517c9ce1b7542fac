#include "data/TableFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace {

TEST(TableFormatTest, MaskedIntegersReadBack) {
    for (int32_t v : {0, 7, -1, 100, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(TableFormat::unmask(TableFormat::mask(v)), v);
    }
    // A plain number in a file is not its own value: the mask really hides it.
    EXPECT_NE(TableFormat::mask(7), 7);
    EXPECT_NE(TableFormat::mask(0), 0);
}

TEST(TableFormatTest, SchemasNameEachTableOnceWithItsKeyAmongTheIntegerColumns) {
    std::set<std::string_view> names;
    for (const TableFormat::TableSchema& t : TableFormat::kTables) {
        EXPECT_TRUE(names.insert(t.name).second) << t.name;
        EXPECT_EQ(t.resource, "config/" + std::string(t.name) + ".plist");
        EXPECT_EQ(TableFormat::findTable(t.name), &t);
        std::set<std::string_view> keys;
        bool keyFound = false;
        for (const TableFormat::Column& c : t.columns) {
            EXPECT_TRUE(keys.insert(c.key).second) << t.name << "." << c.key;
            if (c.key == t.keyColumn) {
                keyFound = c.type == TableFormat::ColumnType::Integer;
            }
        }
        EXPECT_TRUE(keyFound) << t.name;
    }
    EXPECT_EQ(TableFormat::findTable("Level"), nullptr);
    EXPECT_EQ(TableFormat::findTable("loginAward"), nullptr);
}

}  // namespace
