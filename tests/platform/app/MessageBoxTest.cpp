#include "platform/app/MessageBox.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/HeadlessFixture.h"

namespace ld {
namespace {

using MessageBoxTest = test::HeadlessFixture;

TEST_F(MessageBoxTest, LogsRecordsAndReturnsAtOnce) {
    std::vector<std::string> lines;
    auto previous = Log::setSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    std::vector<MessageBox::Record> shown;
    MessageBox::setPresenter([&](const std::string& text, const std::string& title) {
        shown.push_back({text, title});
    });
    MessageBox::show("level id below 1", "error");
    MessageBox::setPresenter(nullptr);
    Log::setSink(previous);

    EXPECT_EQ(MessageBox::recorded(),
              (std::vector<MessageBox::Record>{{"level id below 1", "error"}}));
    EXPECT_EQ(shown, MessageBox::recorded());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("level id below 1"), std::string::npos);
    EXPECT_NE(lines[0].find("error"), std::string::npos);

    MessageBox::setRecording(false);
    MessageBox::show("not kept", "error");
    EXPECT_EQ(MessageBox::recorded().size(), 1u);
}

// Whatever a broken file holds, the box shows readable text, and text it can show unchanged.
TEST(MessageBoxText, WhatCannotBeShownIsEscaped) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain, \"quoted\" # text", "plain, \"quoted\" # text"},
        {"灯笼快跑 \xe2\x82\xac \xf0\x9f\x8f\xae", "灯笼快跑 \xe2\x82\xac \xf0\x9f\x8f\xae"},
        {"two\nlines\tand a tab", "two\nlines and a tab"},
        {"bell\x07 cr\r del\x7f nul" + std::string(1, '\0'), "bell\\x07 cr\\x0D del\\x7F nul\\x00"},
        {"sp\xff"
         "ce",
         "sp\\xFFce"},
        {"cut \xe7\x81", "cut \\xE7\\x81"},
        {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"past U+10FFFF \xf4\x90\x80\x80", "past U+10FFFF \\xF4\\x90\\x80\\x80"},
        {"C1 \xc2\x85", "C1 \\xC2\\x85"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBox::printable(c.text), c.shown) << c.text;
    }
}

}  // namespace
}  // namespace ld
