#include "data/StoreKeys.h"

#include <gtest/gtest.h>

#include <string>

#include "data/UserData.h"
#include "support/StoreFixture.h"

namespace {

TEST(StoreKeysTest, StoredNamesResolveToTheirKeyAndNumber) {
    struct Case {
        const char* name;
        const StoreKey* key;
        int number;
    };
    const Case cases[] = {
        {"music", &StoreKeys::music, 0},
        {"SoundControl", &StoreKeys::control, 0},
        {"KeyRoleLevel_2", &StoreKeys::roleLevel, 2},
        {"rankList_0", &StoreKeys::rankList, 0},
        {"KeyGetLoginAwardDate_7", &StoreKeys::loginAwardDate, 7},
        {"KeyRoleLevel_4", nullptr, 0},
        {"KeyRoleLevel_02", nullptr, 0},
        {"KeyRoleLevel_", nullptr, 0},
        {"KeyRoleLevel_-1", nullptr, 0},
        {"rankList_4", nullptr, 0},
        {"musicX", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        auto found = StoreKeys::find(c.name);
        EXPECT_EQ(found ? found->key : nullptr, c.key) << c.name;
        if (found) {
            EXPECT_EQ(found->number, c.number) << c.name;
        }
    }
}

TEST(StoreKeysTest, EveryNameOfTheTableFindsItself) {
    int names = 0;
    for (const StoreKey* key : StoreKeys::all()) {
        int first = key->numbered() ? key->first : 0;
        int last = key->numbered() ? key->last : 0;
        for (int n = first; n <= last; ++n) {
            auto found = StoreKeys::find(key->name(n));
            ASSERT_TRUE(found) << key->name(n);
            EXPECT_EQ(found->key, key);
            EXPECT_EQ(found->number, n);
            ++names;
        }
    }
    // 39 plain keys and five numbered ones: 3 + 3 + 7 + 7 + 4 names for those.
    EXPECT_EQ(names, 39 + 3 + 3 + 7 + 7 + 4);
}

class StoreKeysStoreTest : public ld::test::StoreFixture {};

TEST_F(StoreKeysStoreTest, TheAccessorsWriteUnderTheTablesNamesWithItsClamps) {
    UserData::saveRoleTiLi(57);
    UserData::saveRoleLevel(3, 12);
    UserData::saveLoginAwardDate(2, "20261224");
    UserData::saveAccomplishLevelCount(0);
    ld::KeyValueStore& store = ld::KeyValueStore::getInstance();
    EXPECT_EQ(store.getIntegerForKey(StoreKeys::roleTiLi.name(), -1), 50);
    EXPECT_EQ(store.getIntegerForKey(StoreKeys::roleLevel.name(3), -1), 12);
    EXPECT_EQ(store.getStringForKey(StoreKeys::loginAwardDate.name(2), ""), "20261224");
    EXPECT_EQ(store.getIntegerForKey(StoreKeys::accomplishLevelCount.name(), -1), 1);
}

}  // namespace
