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

}  // namespace
}  // namespace ld
