#include "run/replay/Replay.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace ld::test {
namespace {

InputEvent touch(InputEvent::Kind kind, int id, float x, float y) {
    InputEvent e;
    e.kind = kind;
    e.touchId = id;
    e.location = {x, y};
    return e;
}

InputEvent key(InputEvent::Kind kind, const char* name) {
    InputEvent e;
    e.kind = kind;
    e.key = name;
    return e;
}

Replay sample() {
    Replay r;
    r.game = "0.1.0 (commit abc)";
    r.content = "0123456789abcdef";
    r.kind = "level";
    r.level = 7;
    r.startMillis = 1798070400000;
    r.startFrame = 33;
    r.date = {2026, 12, 24};
    r.random = 0x1234abcd330eull;
    r.autoplay = {true, 9, "average", true};
    r.role = {{"levelId", "7"}, {"redBagBonus", "0x1.99999ap-4"}};
    r.store = {{"KeyRedBag", 'i', "5000"},
               {"firstGame", 'b', "0"},
               {"KeyName", 's', "a b%\n"},
               {"KeyEmpty", 's', ""}};
    r.bindings = {"space 0", "pad_a 0"};
    // A steady window, a stall, a clock set back; touches, keys, the background.
    for (int i = 0; i < 100; ++i) {
        r.frames.push_back({31 + i % 3, {}});
    }
    r.frames[40].clockStep = 250;
    r.frames[41].clockStep = -3600000;
    r.frames[5].input = {touch(InputEvent::Kind::TouchDown, 1, 700.25f, 100.5f),
                         touch(InputEvent::Kind::TouchDown, 2, 10, 20)};
    r.frames[6].input = {touch(InputEvent::Kind::TouchMove, 1, 701, 99),
                         touch(InputEvent::Kind::TouchUp, 2, 10, 20)};
    r.frames[7].input = {touch(InputEvent::Kind::TouchCancel, 1, 701, 99)};
    r.frames[50].input = {key(InputEvent::Kind::KeyDown, "space")};
    r.frames[51].input = {key(InputEvent::Kind::KeyUp, "space"),
                          key(InputEvent::Kind::KeyDown, "pad_start")};
    r.frames[52].input = {key(InputEvent::Kind::KeyUp, "space")};
    r.frames[90].input = {InputEvent{InputEvent::Kind::Background, 0, {}, {}}};
    r.frames[95].input = {InputEvent{InputEvent::Kind::Foreground, 0, {}, {}}};
    r.outcome = Replay::Outcome{"reached", 100, 58, 1930, 28, 1, 550, 1, 0x21b4704c3f94074full};
    return r;
}

void expectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.header(), b.header());
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (size_t i = 0; i < a.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.frames[i].clockStep, b.frames[i].clockStep);
        ASSERT_EQ(a.frames[i].input.size(), b.frames[i].input.size());
        for (size_t j = 0; j < a.frames[i].input.size(); ++j) {
            const InputEvent& x = a.frames[i].input[j];
            const InputEvent& y = b.frames[i].input[j];
            EXPECT_EQ(x.kind, y.kind);
            EXPECT_EQ(x.touchId, y.touchId);
            EXPECT_EQ(x.location.x, y.location.x);
            EXPECT_EQ(x.location.y, y.location.y);
            EXPECT_EQ(x.key, y.key);
        }
    }
    EXPECT_EQ(a.outcome, b.outcome);
}

TEST(ReplayTest, EverythingARunStartsFromAndEveryFrameReadsBackAsWritten) {
    Replay r = sample();
    std::string bytes = r.encode();
    auto back = Replay::decode(bytes, "run.ldreplay");
    ASSERT_TRUE(back) << back.error().text();
    expectSame(r, back.value());
    EXPECT_EQ(back->encode(), bytes);
    EXPECT_EQ(back->store[2].value, "a b%\n");
    EXPECT_EQ(back->store[3].value, "");
}

TEST(ReplayTest, AShortLastChunkKeepsItsOwnSteps) {
    // Steps that pack to the same bytes as the chunk before, in fewer frames.
    Replay r = sample();
    r.frames.assign(32 + 25, Replay::Frame{31, {}});
    auto back = Replay::decode(r.encode(), "short.ldreplay");
    ASSERT_TRUE(back) << back.error().text();
    EXPECT_EQ(back->frames.size(), 57u);
}

// A window's run recorded by the game before its clock steps were coded against the schedule
// (format 1): 69 s of the endless mode under Xvfb on a machine compiling on all its cores.
Replay windowUnderXvfb() {
    auto r = Replay::load(std::string(LD_TEST_FIXTURES) + "/replay/window-under-xvfb-v1.ldreplay");
    EXPECT_TRUE(r) << r.error().text();
    return r ? r.value() : Replay{};
}

TEST(ReplayTest, AMinutesClockStepsCostAFewHundredBytesHeadlessOrInABusyWindow) {
    Replay r = sample();
    r.outcome.reset();
    struct Case {
        const char* what;
        std::function<int(int)> step;
        size_t most;  // bytes a minute of steps may take, without input
    };
    Replay window = windowUnderXvfb();
    ASSERT_GE(window.frames.size(), 1920u);
    const Case cases[] = {
        {"headless: each chunk as the one before", [](int i) { return i % 4 == 3 ? 32 : 31; },
         60 * 5},
        {"a steady window, its 31 and 32 in its own phase",
         [](int i) { return i % 4 == 1 ? 32 : 31; }, 60 * 5},
        {"a busy window under Xvfb (27 to 38 ms, a stall of 50)",
         [&](int i) { return window.frames[static_cast<size_t>(i)].clockStep; }, 700},
        {"late now and then, on time after: a frame a second 6 ms late",
         [](int i) { return i % 32 == 7   ? 37
                            : i % 32 == 8 ? 25
                            : i % 4 == 3  ? 32
                                          : 31; }, 60 * 9},
        {"a clock that keeps no schedule: two steps a byte at most",
         [](int i) { return 28 + (i * 7) % 9; }, 1920 / 2 + 60 * 6},
        {"a stall of 250 ms every 3 s, the schedule started again after it",
         [](int i) { return i % 97 == 50 ? 250
                            : i % 4 == 3 ? 32
                                         : 31; }, 60 * 5 + 20 * 40},
        {"the clock set back an hour: its chunk's steps as they are, and a few chunks more",
         [](int i) { return i == 700 ? -3'600'000 : 31 + i % 4 / 3; }, 60 * 5 + 3 * 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.frames.clear();
        for (int i = 0; i < 1920; ++i) {
            r.frames.push_back({c.step(i), {}});
        }
        std::string bytes = r.encode();
        EXPECT_LE(bytes.size() - r.header().size(), c.most);
        auto back = Replay::decode(bytes, "minute.ldreplay");
        ASSERT_TRUE(back) << back.error().text();
        expectSame(r, back.value());
    }
}

TEST(ReplayTest, AnOlderFormatsFileReadsAndIsWrittenAnewTheSame) {
    Replay old = windowUnderXvfb();
    EXPECT_EQ(old.frames.size(), 2208u);
    EXPECT_TRUE(old.dtFromClock);
    EXPECT_FALSE(old.outcome) << "the game was stopped before its run ended";
    int64_t clock = 0;
    for (const Replay::Frame& f : old.frames) {
        clock += f.clockStep;
    }
    EXPECT_EQ(clock, 69017) << "the recorded run's 69 s";
    std::string now = old.encode();
    EXPECT_EQ(now.substr(0, now.find('\n')), "lantern-dash replay 2");
    auto back = Replay::decode(now, "again.ldreplay");
    ASSERT_TRUE(back) << back.error().text();
    expectSame(old, back.value());
}

TEST(ReplayTest, AKilledGamesReplayKeepsItsWholeChunks) {
    Replay r = sample();
    std::string bytes = r.encode();
    size_t end = bytes.rfind('E');
    // Cut inside the last chunk: the chunks before it read, the cut one is named.
    auto cut = Replay::decode(bytes.substr(0, end - 3), "cut.ldreplay");
    ASSERT_FALSE(cut);
    EXPECT_NE(cut.error().text().find("cut.ldreplay: byte"), std::string::npos)
        << cut.error().text();
    // Cut at a chunk's end: a replay without an end, every whole chunk in it.
    auto whole = Replay::decode(bytes.substr(0, end), "whole.ldreplay");
    ASSERT_TRUE(whole) << whole.error().text();
    EXPECT_EQ(whole->frames.size(), 100u);
    EXPECT_FALSE(whole->outcome);
}

std::string bin(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) {
        s += static_cast<char>(b);
    }
    return s;
}

TEST(ReplayTest, ABrokenFileIsRefusedWithWhereAndWhat) {
    std::string good = sample().encode();
    size_t body = good.find("\nframes\n") + 8;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string bytes;
        std::string message;
    };
    const Case cases[] = {
        {"", "bad.ldreplay:1: not a replay (no header)"},
        {"PK\x03\x04 zip\n", "bad.ldreplay:1: not a replay (it does not start with"},
        {replaced("replay 2", "replay 9"),
         ":1: replay format \"9\" is not one this game reads (1 to 2)"},
        {replaced("replay 2", "replay 0"), ":1: replay format \"0\" is not one"},
        {replaced("run level 7", "run race 7"), ":4: \"run\" needs level, endless or tutorial"},
        {replaced("date 20261224", "date 20261324"), ":6: \"date\" needs YYYYMMDD"},
        {replaced("random 1234abcd330e", "random 11234abcd330e"), ":7: \"random\" needs"},
        {replaced("content 0123456789abcdef\n", ""), "the header has no \"content\" line"},
        {replaced("store KeyRedBag i 5000", "store KeyRedBag x 5000"), "\"store\" needs a key"},
        {replaced("bind space%200", "colour red"), "unknown header line \"colour\""},
        {good.substr(0, body - 1), "the header ends without a \"frames\" line"},
        {good.substr(0, body) + "X", "byte " + std::to_string(body) + ": a chunk should start"},
        {good.substr(0, body) + bin({'C', 0x40}), "a chunk of 1 to 32 frames"},
        {good.substr(0, body) + bin({'C', 1, 0x40}), "unknown clock steps"},
        {replaced("replay 2", "replay 1").substr(0, body) + bin({'C', 1, 3, 0, 0x80, 0}),
         "unknown clock steps"},
        {good.substr(0, body) + bin({'C', 2, 19, 0, 0x20}),
         "the chunk's clock steps are cut off or run past it"},
        {good.substr(0, body) + bin({'C', 2, 3, 0}), "the chunk's clock steps are cut off"},
        {good.substr(0, body) + bin({'C', 1, 2}), "\"as before\", with no chunk like it before"},
        {good.substr(0, body) + bin({'C', 1, 0, 1, 62, 0, 1, 3 << 5 | 3}),
         "an input event of no frame"},
        {good.substr(0, body) + bin({'C', 1, 0, 1, 62, 0, 1, 7 << 5, 5}),
         "an input event of no frame"},
        {good.substr(0, body) + bin({'C', 1, 0, 3, 62, 0}), "packed in no known way"},
        {good.substr(0, body) + bin({'C', 1, 0, 1, 62, 0, 1, 3 << 5, 3}),
         "a key that was never named"},
        {good + "junk", "the end record is not one line at the end"},
        {replaced("state=", "stat="), "the end record is not \"HOW frames=N"},
    };
    for (const Case& c : cases) {
        auto r = Replay::decode(c.bytes, "bad.ldreplay");
        ASSERT_FALSE(r) << c.message;
        EXPECT_NE(r.error().text().find(c.message), std::string::npos)
            << "wanted: " << c.message << "\ngot: " << r.error().text();
    }
}

}  // namespace
}  // namespace ld::test
