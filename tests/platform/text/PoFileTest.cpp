#include "platform/text/PoFile.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

TEST(PoFileTest, ReadsEntriesAndLeavesOutHeaderUntranslatedAndFuzzy) {
    const auto r = PoFile::parse(R"(# glossary: 红包 = red packet
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

#: ui/GameSetWin.cpp
msgid "确定"
msgstr "OK"

msgid "距离 %d 米"
msgstr ""
"Distance: "
"%d m"

msgid "第一行\n\"第二行\"\t\\"
msgstr "Line one\n\"Line two\"\t\\"

msgid "100%% 第%d天 %s"
msgstr "Day %d, %s, 100%%"

msgid "未译"
msgstr ""

#, fuzzy
msgid "待定"
msgstr "Maybe"
)",
                                 "en.po");
    ASSERT_TRUE(r.ok()) << r.error().text();
    const Translations& t = r.value();
    EXPECT_EQ(t.size(), 4u);
    EXPECT_EQ(t.at("确定"), "OK");
    EXPECT_EQ(t.at("距离 %d 米"), "Distance: %d m");
    EXPECT_EQ(t.at("第一行\n\"第二行\"\t\\"), "Line one\n\"Line two\"\t\\");
    EXPECT_FALSE(t.contains(""));
    EXPECT_FALSE(t.contains("未译"));
    EXPECT_FALSE(t.contains("待定"));
}

TEST(PoFileTest, AcceptsCrlfAndAFileWithoutFinalNewline) {
    const auto r = PoFile::parse("msgid \"开始\"\r\nmsgstr \"Start\"", "en.po");
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(r.value().at("开始"), "Start");
}

TEST(PoFileTest, RefusesBrokenFilesNamingFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"msgid \"a\"\nmsgstr \"b", "en.po:2: string not closed"},
        {"msgid \"a\\\"\nmsgstr \"b\"", "en.po:1: string not closed"},
        {"msgid \"a\\q\"\nmsgstr \"b\"", "en.po:1: unknown escape \\q"},
        {"msgid \"a\" x\nmsgstr \"b\"", "en.po:1: text after the closing quote"},
        {"msgid a\nmsgstr \"b\"", "en.po:1: expected a quoted string"},
        {"msgstr \"b\"", "en.po:1: msgstr without a msgid"},
        {"msgid \"a\"\n\nmsgid \"c\"\nmsgstr \"b\"", "en.po:3: msgid without a msgstr"},
        {"msgid \"a\"\n", "en.po:1: msgid without a msgstr"},
        {"\"loose\"", "en.po:1: string outside an entry"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"", "en.po:2: plural forms"},
        {"msgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"b\"", "en.po:1: contexts are not supported"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"", "en.po:3: msgstr without a msgid"},
        {"msgid \"a\"\nmsgtxt \"b\"", "en.po:2: unknown keyword \"msgtxt\""},
        {"msgid \"a\"\nmsgstr \"b\"\n\nmsgid \"a\"\nmsgstr \"c\"",
         "en.po:4: msgid \"a\" given twice"},
        {"msgid \"a\"\nmsgstr \"\xE5\x8F\"", "en.po:2: not UTF-8"},
        {"msgid \"距离 %d 米\"\nmsgstr \"%s m\"", "en.po:1: msgstr \"%s m\" does not keep"},
        {"msgid \"第%d天\"\nmsgstr \"Day\"", "en.po:1: msgstr \"Day\" does not keep"},
        {"msgid \"满级\"\nmsgstr \"Max %n\"", "en.po:1: msgstr \"Max %n\" does not keep"},
        {"msgid \"\xC0\xAF\"\nmsgstr \"b\"", "en.po:1: not UTF-8"},
    };
    for (const Case& c : cases) {
        const auto r = PoFile::parse(c.text, "en.po");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_TRUE(r.error().text().starts_with(c.error)) << r.error().text();
    }
}

}  // namespace
}  // namespace ld
