#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace ld {
namespace {

CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "lantern-dash");
    return CommandLine::parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    auto cl = parse({"--headless", "--frames", "64", "--script", "s.txt", "--seed=7",
                     "--start-time", "-1000", "--date", "20240229", "--save-dir", "/tmp/save",
                     "--resources", "res", "--screenshot", "shot.png"});
    ASSERT_EQ(cl.action, CommandLine::Action::Run) << cl.error;
    const LaunchOptions& o = cl.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 64);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.seed, 7);
    EXPECT_EQ(o.startTimeMillis, -1000);
    EXPECT_EQ(o.date, (Date{2024, 2, 29}));
    EXPECT_EQ(o.saveDir, "/tmp/save");
    EXPECT_EQ(o.resourceDir, "res");
    EXPECT_EQ(o.screenshotPath, "shot.png");

    EXPECT_EQ(parse({"--start-time", "253402300799999"}).options.startTimeMillis,
              Clock::kLatestMillis);

    auto plain = parse({});
    EXPECT_EQ(plain.action, CommandLine::Action::Run);
    EXPECT_FALSE(plain.options.headless);
    EXPECT_FALSE(plain.options.seed);
    EXPECT_EQ(plain.options.language, "");
    EXPECT_EQ(parse({"--lang", "en"}).options.language, "en");
}

TEST(CommandLineTest, ReadsTheRunOptions) {
    auto level = parse({"--run", "101", "--role=3", "--dump", "out.json"});
    ASSERT_EQ(level.action, CommandLine::Action::Run) << level.error;
    ASSERT_TRUE(level.run);
    EXPECT_FALSE(level.run->endless);
    EXPECT_EQ(level.run->level, 101);
    EXPECT_EQ(level.role, 3);
    EXPECT_EQ(level.dumpPath, "out.json");

    auto endless = parse({"--run=endless"});
    ASSERT_TRUE(endless.run);
    EXPECT_TRUE(endless.run->endless);
    EXPECT_FALSE(endless.role);
    EXPECT_FALSE(parse({}).run);

    EXPECT_FALSE(parse({}).autoplay);
    auto playing = parse({"--autoplay", "--run", "4"});
    EXPECT_TRUE(playing.autoplay);
    EXPECT_FALSE(playing.declineOffers);
    EXPECT_TRUE(parse({"--decline-offers", "--autoplay"}).declineOffers);
    EXPECT_EQ(playing.autoplaySkill, "expert");
    EXPECT_EQ(parse({"--autoplay", "--autoplay-skill", "novice"}).autoplaySkill, "novice");
}

TEST(CommandLineTest, HelpAndVersionWinOverTheRest) {
    EXPECT_EQ(parse({"--frames", "3", "--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(parse({"--version", "--bogus"}).action, CommandLine::Action::Version);
    EXPECT_NE(CommandLine::usage().find("--start-time MS"), std::string::npos);
}

TEST(CommandLineTest, RefusesBadArguments) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--headless", "--frames"}, "--frames needs a value"},
        {{"--headless", "--frames", "-1"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "10x"}, "--frames needs a whole number"},
        {{"--seed", "abc"}, "--seed needs a whole number"},
        {{"--start-time", "1.5"}, "--start-time needs milliseconds"},
        {{"--start-time", "9223372036854775807"}, "--start-time needs milliseconds the clock"},
        {{"--start-time", "253402300800000"}, "from -62135596800000 to 253402300799999"},
        {{"--start-time", "-62135596800001"}, "--start-time needs milliseconds the clock"},
        {{"--date", "2024-1-1"}, "--date needs a date as YYYYMMDD"},
        {{"--date", "20230229"}, "--date needs a date"},
        {{"--date", "20241301"}, "--date needs a date"},
        {{"--save-dir="}, "--save-dir needs a value"},
        {{"--run", "-1"}, "--run needs a level number or \"endless\""},
        {{"--run", "forever"}, "--run needs a level number"},
        {{"--run", "3", "--role", "4"}, "--role needs 1, 2 or 3"},
        {{"--role", "2"}, "--role needs --run"},
        {{"--run", "1", "--demo"}, "--run plays the game"},
        {{"--dump", "d.json", "--gallery"}, "--dump writes the game's state"},
        {{"--dump="}, "--dump needs a value"},
        {{"--decline-offers", "--run", "2"}, "--decline-offers needs --autoplay"},
        {{"--autoplay", "--gallery"}, "--autoplay plays the game"},
        {{"--autoplay", "--autoplay-skill", "pro"}, "--autoplay-skill needs novice, average"},
        {{"--autoplay-skill", "average"}, "--autoplay-skill needs --autoplay"},
        {{"--lang", "fr"}, "--lang needs zh or en, not \"fr\""},
        {{"--lang="}, "--lang needs zh or en"},
    };
    for (const Case& c : cases) {
        auto cl = parse(c.args);
        EXPECT_EQ(cl.action, CommandLine::Action::Error) << c.message;
        EXPECT_NE(cl.error.find(c.message), std::string::npos) << cl.error;
    }
}

}  // namespace
}  // namespace ld
