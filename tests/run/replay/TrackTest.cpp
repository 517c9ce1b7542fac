#include "run/replay/Track.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "run/replay/Ghost.h"
#include "run/replay/Varint.h"

namespace ld::test {
namespace {

Track sampleTrack() {
    Track t;
    // A run, a jump, a fall back, a map change and back (the award map and its return), and
    // steps far past one byte.
    int x = 144;
    for (int i = 0; i < 40; ++i) {
        x += 8;
        // Poses: the run's frames, then the jump's, some unknown.
        int pose = i % 7 == 0 ? 0 : Track::poseOf(i < 20 ? "paobu2" : "jump", i % 10);
        t.samples.push_back({x, 144 + (i % 10) * 7, i / 6, i < 20 ? 4 : (i < 30 ? 101 : 4), pose});
    }
    t.samples.push_back({-5, 2'000'000'000, 1'000'000, -1, Track::poseOf("down", 31)});
    return t;
}

TEST(TrackTest, SamplesReadBackAsWrittenAtAFewBytesEach) {
    Track t = sampleTrack();
    std::string bytes = t.encode();
    auto back = Track::decode(bytes, "run.ldtrack");
    ASSERT_TRUE(back) << back.error().text();
    EXPECT_EQ(back->samples, t.samples);
    const char* animation = nullptr;
    int frame = 0;
    ASSERT_TRUE(Track::pose(back->samples.back().pose, animation, frame));
    EXPECT_EQ(std::string(animation) + " " + std::to_string(frame), "down 31");
    EXPECT_EQ(Track::poseOf("shield", 0), 0) << "not a body animation";
    EXPECT_EQ(Track::poseOf("jump", 32), 0);
    // A runner on one map: 3 bytes a frame, about 6 KB a minute.
    Track steady;
    for (int i = 0; i < 1920; ++i) {
        steady.samples.push_back({144 + 8 * i, 144, i / 6, 4});
    }
    EXPECT_LE(steady.encode().size(), 3 * 1920u + 40);
    EXPECT_TRUE(Track::decode(Track().encode(), "empty.ldtrack"));
}

TEST(TrackTest, ABrokenTrackIsRefusedNamingTheFileAndWhatIsWrong) {
    std::string good = sampleTrack().encode();
    size_t body = good.find('\n') + 1;
    // A first step of x far past an int, then the least int64 there can be.
    std::string huge = "lantern-dash track 1 1\n";
    varint::put(huge, varint::zigzag(int64_t{1} << 35) << 2 | 1);
    huge += std::string("\0\0\0", 3);
    std::string least = "lantern-dash track 1 2\n";
    least += std::string("\x01\0\0\0", 4);
    varint::put(least, varint::zigzag(INT64_MIN) << 2);
    least += std::string("\0\0", 2);
    std::string otherCount = good;
    otherCount.replace(good.find(" 41\n"), 4, " 42\n");
    struct Case {
        const char* what;
        std::string bytes;
        std::string says;
    };
    const Case cases[] = {
        {"not a track", "lantern-dash replay 1\n", "is not a track"},
        {"another format", std::string("lantern-dash track 2 1\n\x02\x00\x00\x08", 27),
         "is not a track"},
        {"no count", "lantern-dash track 1 x\n", "no sample count"},
        {"cut off", good.substr(0, good.size() - 2), "is cut off or broken at byte"},
        {"fewer samples than counted", otherCount, "sample 42 of 42 is cut off"},
        {"bytes after the last", good + "zz", "2 bytes follow its last sample"},
        {"a step past an int", huge, "sample 1 lies out of range"},
        {"a step past an int64's half", least, "sample 2 lies out of range"},
        {"a first sample without its map", good.substr(0, body) + std::string("\x00\x00\x00", 3),
         "sample 1 of"},
        {"a pose no animation has",
         "lantern-dash track 1 1\n" + std::string("\x03\0\0\0\xc1\x01", 6),
         "sample 1 lies out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Track::decode(c.bytes, "best-level-4.ldtrack");
        ASSERT_FALSE(r);
        EXPECT_NE(r.error().text().find("best-level-4.ldtrack"), std::string::npos);
        EXPECT_NE(r.error().text().find(c.says), std::string::npos) << r.error().text();
    }
    auto missing = Track::load("/nonexistent/best-level-4.ldtrack");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().text().find("is missing"), std::string::npos);
}

TEST(TrackTest, TheGapReadsAheadOrBehindInSeconds) {
    struct Case {
        int frames;
        const char* text;
    };
    for (const Case& c : {Case{38, "+1.2 s"}, Case{-26, "-0.8 s"}, Case{0, "+0.0 s"},
                          Case{-1, "+0.0 s"}, Case{320, "+10.0 s"}}) {
        EXPECT_EQ(Ghost::gapText(c.frames), c.text) << c.frames;
    }
}

}  // namespace
}  // namespace ld::test
