#include "platform/headless/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempDir.h"

namespace ld {
namespace {

using Kind = InputEvent::Kind;

TEST(ScriptTest, ReadsEveryKindOfLine) {
    auto script = Script::parse(
        "# a tap and a key\n"
        "\n"
        "1 down 0 100 200.5\r\n"
        "1 down 1 700 20   # second finger\n"
        "3\tmove 0 110 -4\n"
        "3 up 0 110 -4\n"
        "5 key space down\n"
        "6 key space up\n"
        "8 up 1 700 20\n"
        "9 background\n"
        "40 foreground\n",
        "tap.txt");
    ASSERT_TRUE(script) << script.error().text();
    const auto& e = script->entries;
    ASSERT_EQ(e.size(), 9u);
    EXPECT_EQ(e[0].frame, 1);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[0].event.kind, Kind::TouchDown);
    EXPECT_EQ(e[0].event.location, Vec2(100, 200.5f));
    EXPECT_EQ(e[1].event.touchId, 1);
    EXPECT_EQ(e[2].event.kind, Kind::TouchMove);
    EXPECT_EQ(e[2].event.location, Vec2(110, -4));
    EXPECT_EQ(e[3].event.kind, Kind::TouchUp);
    EXPECT_EQ(e[4].event.kind, Kind::KeyDown);
    EXPECT_EQ(e[4].event.key, "space");
    EXPECT_EQ(e[5].event.kind, Kind::KeyUp);
    EXPECT_EQ(e[7].event.kind, Kind::Background);
    EXPECT_EQ(e[8].frame, 40);
    EXPECT_EQ(e[8].event.kind, Kind::Foreground);
}

TEST(ScriptTest, RefusesAMalformedLineWithItsNumber) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"x down 0 1 1", 1, "expected a frame number"},
        {"0 down 0 1 1", 1, "frame numbers start at 1"},
        {"-3 background", 1, "frame numbers start at 1"},
        {"# ok\n2 down 0 1 1\n1 up 0 1 1", 3, "comes after frame 2"},
        {"5", 1, "expected down, move, up, key"},
        {"1 hop 0 1 1", 1, "unknown event \"hop\""},
        {"1 tap 6", 1, "expected \"tap WINDOW BUTTON\""},
        {"1 tap 6 yes now", 1, "expected \"tap WINDOW BUTTON\""},
        {"1 press", 1, "expected \"press NAME\""},
        {"1 down 0 1", 1, "expected \"down ID X Y\""},
        {"1 down 0 1 2 3", 1, "expected \"down ID X Y\""},
        {"1 down a 1 2", 1, "bad touch id"},
        {"1 down -1 1 2", 1, "bad touch id"},
        {"1 down 16777216 1 2", 1, "touch ids go from 0 to 16777215, not 16777216"},
        {"1 down 0 1 y", 1, "bad touch position"},
        {"1 down 0 nan 2", 1, "bad touch position"},
        {"1 move 0 1 2", 1, "touch 0 is not down"},
        {"1 down 0 1 2\n\n1 down 0 1 2", 3, "touch 0 is already down"},
        {"1 down 0 1 2\n2 up 0 1 2\n3 up 0 1 2", 3, "touch 0 is not down"},
        {"1 key space", 1, "expected \"key NAME down|up\""},
        {"1 key space press", 1, "expected \"key NAME down|up\""},
        {"1 background now", 1, "nothing may follow \"background\""},
        {"1 foreground 2", 1, "nothing may follow \"foreground\""},
        {"1 pad a", 1, "expected \"pad BUTTON down|up\""},
        {"1 pad z down", 1, "unknown pad button \"z\""},
        {"1 pad stick 0.5", 1, "expected \"pad stick X Y\""},
        {"1 pad stick 1.5 0", 1, "each from -1 to 1"},
        {"1 pad unplug now", 1, "expected \"pad BUTTON down|up\""},
        {"1 key nosuchkey down", 1, "no key is called \"nosuchkey\" (space, enter"},
        {"1 key Escape down", 1, "no key is called \"Escape\"; the game calls it \"escape\""},
        {"1 key space down\n4 press RETURN", 2, "the game calls it \"enter\""},
        {"1 press wheel_sideways", 1, "no key is called \"wheel_sideways\""},
        {"9223372036854775807 press a", 1, "9223372036854775807 is the last frame there is"},
        {"9223372036854775807 tap 7 yes", 1, "a tap comes up in the next frame"},
    };
    for (const Case& c : cases) {
        auto script = Script::parse(c.text, "bad.txt");
        ASSERT_FALSE(script) << c.text;
        EXPECT_EQ(script.error().file, "bad.txt");
        EXPECT_EQ(script.error().line, c.line) << c.text;
        EXPECT_NE(script.error().message.find(c.message), std::string::npos)
            << c.text << " → " << script.error().message;
    }
}

// The up of a press or a tap belongs to the next frame, ahead of that frame's own lines, so a
// key pressed in two frames running goes down, up, down, up.
TEST(ScriptTest, PressesAndTapsComeUpInTheNextFrameBeforeItsLines) {
    auto script = Script::parse(
        "5 press space\n"
        "6 press space\n"
        "6 tap 7 no\n"
        "6 tap SystemMessageWin 2\n"
        "9 key j down\n",
        "s.txt");
    ASSERT_TRUE(script) << script.error().text();
    std::vector<std::string> seen;
    for (const auto& e : script->entries) {
        std::string what = std::to_string(e.frame) + " ";
        switch (e.event.kind) {
            case Kind::KeyDown:
                what += "key " + e.event.key + " down";
                break;
            case Kind::KeyUp:
                what += "key " + e.event.key + " up";
                break;
            case Kind::TouchDown:
                what += "tap " + e.tapWindow + " " + e.tapButton + " down " +
                        std::to_string(e.event.touchId - Script::kTapTouchBase);
                break;
            case Kind::TouchUp:
                what += std::string(e.tapUp ? "tap" : "touch") + " up " +
                        std::to_string(e.event.touchId - Script::kTapTouchBase);
                break;
            default:
                what += "?";
        }
        seen.push_back(what + " (line " + std::to_string(e.line) + ")");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "5 key space down (line 1)", "6 key space up (line 1)",
                        "6 key space down (line 2)", "6 tap 7 no down 0 (line 3)",
                        "6 tap SystemMessageWin 2 down 1 (line 4)", "7 key space up (line 2)",
                        "7 tap up 0 (line 3)", "7 tap up 1 (line 4)", "9 key j down (line 5)"}));
}

TEST(ScriptTest, KeysGoByTheNamesTheGameGivesThem) {
    auto script = Script::parse(
        "1 key left_shift down\n1 key pad_a down\n2 press wheel_down\n2 press f11\n2 press 7\n",
        "k.txt");
    ASSERT_TRUE(script) << script.error().text();
    EXPECT_EQ(script->entries.size(), 8u);
}

TEST(ScriptTest, LoadsFromAFileAndNamesAMissingOne) {
    test::TempDir dir;
    auto path = dir.write("s.txt", "2 key a down\n");
    auto script = Script::load(path.string());
    ASSERT_TRUE(script);
    EXPECT_EQ(script->entries.size(), 1u);

    std::string huge;
    while (huge.size() <= Script::kMaxBytes) {
        huge += "1 background\n";
    }
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {(dir.path() / "none.txt").string(), "cannot use the script: cannot open"},
        {dir.path().string(), "cannot use the script: is a directory"},
        {"/dev/zero", "cannot use the script: is not a regular file"},
        {dir.write("huge.txt", huge).string(), "cannot use the script: is larger than 8 MiB"},
    };
    for (const Case& c : cases) {
        auto refused = Script::load(c.path);
        ASSERT_FALSE(refused) << c.path;
        EXPECT_EQ(refused.error().file, c.path);
        EXPECT_NE(refused.error().message.find(c.message), std::string::npos)
            << refused.error().message;
    }
}

}  // namespace
}  // namespace ld
