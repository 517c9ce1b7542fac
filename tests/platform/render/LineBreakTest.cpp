#include "platform/render/LineBreak.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

// Every Chinese character and mark 10 wide, everything else 5: widths count in characters.
float measure(std::string_view s) {
    float w = 0;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        w += len == 1 ? 5 : 10;
        i += len;
    }
    return w;
}

TEST(LineBreakTest, BreaksAsChineseTypesettingDoes) {
    const struct {
        const char* what;
        const char* text;
        float width;
        const char* lines;
    } cases[] = {
        {"between any two characters", "一二三四五六", 40, "一二三四\n五六"},
        {"a comma never starts a line: the character before goes with it", "一二三四，五六", 40,
         "一二三\n四，五六"},
        {"nor a full stop", "一二三四。", 40, "一二三\n四。"},
        {"two closing marks in a row", "一二三四！”", 40, "一二三\n四！”"},
        {"an opening mark never ends a line", "一二三“四”", 40, "一二三\n“四”"},
        {"a number keeps its measure word", "买买买5个爆竹", 40, "买买买\n5个爆竹"},
        {"and a number stays whole", "红包1000个", 40, "红包\n1000个"},
        {"×N stays whole", "散弹×20", 30, "散弹\n×20"},
        {"Latin words break at spaces", "Press Space to jump", 60, "Press Space\nto jump"},
        {"the text's own breaks stay", "一二\n三四五", 40, "一二\n三四五"},
        {"what fits stays on one line", "一二，三", 40, "一二，三"},
        {"a piece wider than the line gets its own", "一1234567890二", 40, "一\n1234567890二"},
        {"a path with no space in it is broken where it must", "/home/xxxxxxxx/y", 40,
         "/home/xx\nxxxxxx/y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(breakLines(c.text, c.width, measure), c.lines) << c.what;
    }
}

// A real table text: no line of it starts with a mark that closes, and no number is parted
// from what follows it, at any width.
TEST(LineBreakTest, NoWidthBreaksTheRules) {
    const std::string text = "第1天：红包500个、散弹20发、爆竹2个，恭喜你完成新手引导教程。";
    for (float width = 30; width <= 300; width += 10) {
        std::string lines = breakLines(text, width, measure);
        std::string joined;
        size_t from = 0;
        while (true) {
            size_t end = lines.find('\n', from);
            std::string line = lines.substr(from, end == std::string::npos ? end : end - from);
            for (const char* mark : {"，", "。", "、", "："}) {
                EXPECT_NE(line.rfind(mark, 0), 0u) << width << ": " << lines;
            }
            EXPECT_FALSE(!line.empty() && line.back() >= '0' && line.back() <= '9')
                << width << ": " << lines;
            joined += line;
            if (end == std::string::npos) {
                break;
            }
            from = end + 1;
        }
        EXPECT_EQ(joined, text) << "nothing lost or added at " << width;
    }
}

}  // namespace
}  // namespace ld
