#pragma once

#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace ld::test {

/// Points the game's store at a fresh folder for the test and closes it afterwards.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory(saveDir.path());
    }
    void TearDown() override {
        KeyValueStore::closeInstance();
        KeyValueStore::setDirectory({});
    }

    TempDir saveDir;
};

}  // namespace ld::test
