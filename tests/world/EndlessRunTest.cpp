#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::runGame;
using test::runTool;
using test::shellQuote;

// The value after "key": in the dump, up to the end of its line.
std::string field(const std::string& dump, const std::string& key) {
    size_t at = dump.find("\"" + key + "\": ");
    if (at == std::string::npos) {
        return {};
    }
    at += key.size() + 4;
    std::string v = dump.substr(at, dump.find('\n', at) - at);
    return v.back() == ',' ? v.substr(0, v.size() - 1) : v;
}

// A played endless run on the shipped maps, the autoplay at the controls, with firecrackers
// enough that hits cost firecrackers rather than the run. With this start time the runner
// takes flight items on the way, so the run crosses joins, the award map and back.
TEST(EndlessRun, APlayedRunChainsSlotsThroughTheAwardMapAndBack) {
    test::TempDir dir;
    const std::string save = shellQuote(dir.path().string());
    // Stocked, so that no supply offer holds the start.
    ASSERT_EQ(runTool("save set DaoDanCount 99 --save-dir " + save).exitCode, 0);
    ASSERT_EQ(runTool("save set BulletCount 5 --save-dir " + save).exitCode, 0);
    const auto dumpFile = dir.path() / "d.json";
    test::RunResult r = runGame(
        "--headless --run endless --frames 7000 --autoplay --start-time 1798070405000 "
        "--save-dir " +
        save + " --dump " + shellQuote(dumpFile.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output();
    std::stringstream dump;
    dump << std::ifstream(dumpFile).rdbuf();
    const std::string d = dump.str();
    EXPECT_EQ(field(d, "mode"), "2");
    EXPECT_EQ(field(d, "map"), "3") << "two joins crossed, the award map between them";
    EXPECT_EQ(field(d, "dead"), "false");
    EXPECT_EQ(field(d, "awardFlag"), "false") << "back from the award map";
    EXPECT_EQ(field(d, "KeyToDayInToAwardLevelCount"), "2");
    EXPECT_GT(std::stoi(field(d, "distance")), 1000);
    EXPECT_EQ(r.output().find("error"), std::string::npos) << r.output();
}

// Slot 1 (level 1) ends on a ledge, a dip and a brick step: jumped over everything before
// them, two jumps there land the runner against the step at frame 1647, 21 frames before the
// camera reaches the join. The chain waits: the runner is pushed off and dies on slot 1, where
// the player sees it, and after the revival the chain goes on.
TEST(EndlessRun, NoJoinIsCrossedWhileTheRunnerIsStuck) {
    struct Case {
        int frames;
        const char* map;
        const char* stuck;
        const char* dead;
    };
    const Case cases[] = {{1647, "1", "true", "false"},
                          {1669, "1", "true", "false"},
                          {1671, "1", "true", "true"},
                          {1745, "2", "false", "false"}};
    for (const Case& c : cases) {
        test::TempDir dir;
        // The gaps and steps of level 1, then the two jumps onto the ledge and into the dip.
        const auto scriptFile = dir.write("stuck.txt",
                                          "99 press space\n131 press space\n175 press space\n"
                                          "357 press space\n455 press space\n1007 press space\n"
                                          "1446 press space\n1567 press space\n"
                                          "1596 press space\n1680 tap 8 yes\n");
        const std::string save = shellQuote(dir.path().string());
        // Firecrackers enough for every enemy and missile of the way: nobody shoots.
        ASSERT_EQ(runTool("save set DaoDanCount 99 --save-dir " + save).exitCode, 0);
        ASSERT_EQ(runTool("save set BulletCount 5 --save-dir " + save).exitCode, 0);
        const auto dumpFile = dir.path() / "d.json";
        test::RunResult r =
            runGame("--headless --run endless --start-time 1798070400000 --frames " +
                    std::to_string(c.frames) + " --save-dir " + save + " --script " +
                    shellQuote(scriptFile.string()) + " --dump " + shellQuote(dumpFile.string()));
        ASSERT_EQ(r.exitCode, 0) << r.output();
        std::stringstream dump;
        dump << std::ifstream(dumpFile).rdbuf();
        const std::string d = dump.str();
        EXPECT_EQ(field(d, "map"), c.map) << c.frames;
        EXPECT_EQ(field(d, "stuck"), c.stuck) << c.frames;
        EXPECT_EQ(field(d, "dead"), c.dead) << c.frames;
    }
}

}  // namespace
}  // namespace ld
