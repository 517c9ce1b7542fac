#include "app/StartLanguage.h"

#include <gtest/gtest.h>

#include "data/UserData.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/MessageBox.h"
#include "platform/text/Catalog.h"
#include "support/ShippedContentFixture.h"
#include "support/TempDir.h"

namespace ld {
namespace {

class StartLanguageTest : public test::ShippedContentFixture {
protected:
    void TearDown() override {
        resetLanguage();
        MessageBox::setRecording(false);
        MessageBox::clearRecorded();
        ShippedContentFixture::TearDown();
    }
    // Starts as a headless launch with that --lang (empty: none given).
    static std::string start(const std::string& lang) {
        LaunchOptions o = LaunchOptions::current();
        o.language = lang;
        LaunchOptions::set(o);
        FileUtils::getInstance().setResourceRoot(LD_SOURCE_RESOURCES);
        resetLanguage();
        chooseStartLanguage();
        return Catalog::getInstance().language();
    }
};

TEST_F(StartLanguageTest, HeadlessStartsChineseUnlessTheSaveOrTheCommandLineSaysOtherwise) {
    ASSERT_TRUE(LaunchOptions::current().headless);
    EXPECT_EQ(start(""), "zh");
    EXPECT_EQ(start("en"), "en");
    EXPECT_EQ(tr("确定"), "OK");
    UserData::saveLanguage("en");
    EXPECT_EQ(start(""), "en");
    EXPECT_EQ(start("zh"), "zh");
}

TEST_F(StartLanguageTest, ABrokenCatalogIsNamedAndTheGamePlaysOnInChinese) {
    test::TempDir root;
    test::mirrorWithout(LD_SOURCE_RESOURCES, root.path(), {"po/en.po"});
    root.write("po/en.po", "msgid \"确定\"\nmsgstr \"OK %d\"\n");
    UserData::saveLanguage("en");
    MessageBox::setRecording(true);
    MessageBox::clearRecorded();
    LaunchOptions o = LaunchOptions::current();
    LaunchOptions::set(o);
    FileUtils::getInstance().setResourceRoot(root.path());
    chooseStartLanguage();
    EXPECT_EQ(Catalog::getInstance().language(), "zh");
    ASSERT_EQ(MessageBox::recorded().size(), 1u);
    EXPECT_TRUE(MessageBox::recorded()[0].text.starts_with("po/en.po:1: msgstr \"OK %d\""))
        << MessageBox::recorded()[0].text;
}

}  // namespace
}  // namespace ld
