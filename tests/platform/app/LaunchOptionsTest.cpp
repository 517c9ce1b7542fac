#include "platform/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include "platform/files/FileUtils.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace ld {
namespace {

TEST(LaunchOptionsTest, TheSaveAndResourceFoldersReachTheStoreAndTheFileSearch) {
    test::TempDir saves;
    test::TempDir resources;
    resources.write("config/x.txt", "x");
    KeyValueStore::closeInstance();
    LaunchOptions o;
    o.saveDir = saves.path().string();
    o.resourceDir = resources.path().string();
    LaunchOptions::set(o);

    EXPECT_EQ(FileUtils::getInstance().resourceRoot(), resources.path());
    EXPECT_TRUE(FileUtils::getInstance().exists("config/x.txt"));
    EXPECT_EQ(KeyValueStore::getInstance().file().parent_path(), saves.path());

    KeyValueStore::closeInstance();
    LaunchOptions::set({});
    EXPECT_NE(FileUtils::getInstance().resourceRoot(), resources.path());
}

}  // namespace
}  // namespace ld
