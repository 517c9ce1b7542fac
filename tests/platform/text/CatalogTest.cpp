#include "platform/text/Catalog.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/files/FileUtils.h"
#include "platform/render/Label.h"
#include "support/TempDir.h"

namespace ld {
namespace {

class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root.write("po/en.po", "msgid \"开始\"\nmsgstr \"Start\"\n");
        m_root.write("po/fr.po", "msgid \"开始\"\nmsgstr \"Jouer\n");
        FileUtils::getInstance().setResourceRoot(m_root.path());
    }
    void TearDown() override {
        (void)Catalog::getInstance().setLanguage(Catalog::sourceLanguage);
        FileUtils::getInstance().setResourceRoot({});
    }
    test::TempDir m_root;
};

TEST_F(CatalogTest, TranslatesInTheChosenLanguageAndFallsBackToTheSource) {
    Catalog& c = Catalog::getInstance();
    EXPECT_EQ(tr("开始"), "开始");
    ASSERT_FALSE(c.setLanguage("en"));
    EXPECT_EQ(c.language(), "en");
    EXPECT_EQ(tr("开始"), "Start");
    EXPECT_EQ(tr("没有"), "没有");
    ASSERT_FALSE(c.setLanguage("zh"));
    EXPECT_EQ(tr("开始"), "开始");
}

TEST_F(CatalogTest, ABrokenOrMissingFileKeepsTheLanguageAndNamesTheFile) {
    Catalog& c = Catalog::getInstance();
    ASSERT_FALSE(c.setLanguage("en"));
    const unsigned generation = c.generation();
    struct Case {
        const char* code;
        const char* error;
    };
    const Case cases[] = {
        {"fr", "po/fr.po:2: string not closed"},
        {"de", "po/de.po"},
        {"../x", "not a language code"},
        {"E", "not a language code"},
    };
    for (const Case& k : cases) {
        const auto problem = c.setLanguage(k.code);
        ASSERT_TRUE(problem) << k.code;
        EXPECT_NE(problem->text().find(k.error), std::string::npos) << problem->text();
        EXPECT_EQ(c.language(), "en");
        EXPECT_EQ(tr("开始"), "Start");
    }
    EXPECT_EQ(c.generation(), generation);
}

TEST_F(CatalogTest, PicturesResolveToTheLanguagesVariantWhereOneExists) {
    m_root.write("lang/en/ui/title.png", "");
    Catalog& c = Catalog::getInstance();
    const std::string title = "ui/title.png", plain = "ui/plain.png";
    EXPECT_EQ(c.resourceFor(title), title);
    ASSERT_FALSE(c.setLanguage("en"));
    EXPECT_EQ(c.resourceFor(title), "lang/en/ui/title.png");
    EXPECT_EQ(c.resourceFor(plain), plain);
    ASSERT_FALSE(c.setLanguage("zh"));
    EXPECT_EQ(c.resourceFor(title), title);
}

TEST_F(CatalogTest, LabelsShowTheTranslationAndFollowASwitch) {
    auto label = Label::createWithSystemFont("开始", "Arial", 20);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "开始");
    ASSERT_FALSE(Catalog::getInstance().setLanguage("en"));
    // Setting the same source again after a switch picks the new language up.
    label->setString("开始");
    EXPECT_EQ(label->getString(), "Start");
    EXPECT_EQ(label->getSourceString(), "开始");
    const int renders = label->getRenderCount();
    label->setString("开始");
    EXPECT_EQ(label->getRenderCount(), renders);
    auto fresh = Label::createWithSystemFont("开始", "Arial", 20);
    EXPECT_EQ(fresh->getString(), "Start");
}

TEST(SystemLanguageTest, ReadsTheDesktopsVariablesInGettextsOrder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{{"LANG", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh"},
        {{{"LANG", "fr_FR.UTF-8"}}, std::nullopt},
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
        {{{"LC_MESSAGES", "en_US"}, {"LC_ALL", "zh_TW"}}, "zh"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en_GB:zh"}}, "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}}, "en"},
        // LANGUAGE counts for nothing under the C locale.
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, std::nullopt},
        {{{"LANGUAGE", "en"}}, std::nullopt},
        {{{"LANG", "en@latin"}}, "en"},
    };
    for (const Case& c : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(systemLanguage(env, {"zh", "en"}), c.expected) << c.env.size();
    }
}

TEST(SystemLanguageTest, StartLanguageOrdersCommandLineSettingSystem) {
    auto english = [](const char* name) -> const char* {
        return std::string_view(name) == "LANG" ? "en_US.UTF-8" : nullptr;
    };
    EXPECT_EQ(startLanguage("zh", "en", true, english), "zh");
    EXPECT_EQ(startLanguage("", "zh", true, english), "zh");
    EXPECT_EQ(startLanguage("", "", true, english), "en");
    // A headless run never reads the machine's locale.
    EXPECT_EQ(startLanguage("", "", false, english), "zh");
    EXPECT_EQ(startLanguage("", "en", false, english), "en");
    EXPECT_EQ(startLanguage("", "../x", false, english), "zh");
    EXPECT_EQ(startLanguage("", "fr", true, english), "en");
}

}  // namespace
}  // namespace ld
