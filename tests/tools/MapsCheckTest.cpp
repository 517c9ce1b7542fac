/*
 * Runs the tool's "map check" and "map reach" commands as child processes and judges them by exit
 * code and printed text. The rule tests read ready-made maps from the fixture folder, while the
 * source-format test builds small broken maps in memory and writes them to a temporary folder. A
 * passing check prints nothing and exits with 0; a refusal exits with 1 and names the file, then
 * the place and the problem. The reach test pins the two limits that the gap and wall fixtures
 * exceed by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

using ld::test::RunResult;
using ld::test::runTool;

// The trailing slash matters: fixture names are appended to this string directly.
const std::string kCheckFixtures = LD_TEST_FIXTURES "/maps/";

TEST(MapsCheckTest, FixtureKeepingEveryRulePassesAsSourceAndBuilt) {
    RunResult r =
        runTool("map check " + kCheckFixtures + "valid.map " + kCheckFixtures + "valid.tmx");
    EXPECT_EQ(r.exitCode, 0) << r.output();
    EXPECT_EQ(r.output(), "");
}

// File name and refusal are searched for separately, because some refusals put a column between
// the file name and the rule and others do not.
TEST(MapsCheckTest, EachRuleRefusesItsFixtureNamingColumnAndRule) {
    struct Case {
        const char* fixture;
        const char* expected;  // the refusal line after the file name
    };
    // Columns count 24 px tiles from 0: an object at x = 1500 gives 62.5, so it is reported in
    // column 62.
    const Case cases[] = {
        {"width.map", "[width] the map is 816 px wide"},
        {"size.tmx", "[size] the map is 19 rows of 24 x 24 px tiles"},
        {"layers.tmx", "[layers] there is no tile layer \"map\""},
        {"position.tmx", "column 62: [position] \"enemy\" object at (1500, 144) lies outside"},
        {"revive-order.tmx", "column 6: [revive] revive points must be listed by growing x"},
        {"revive-missing.map", "[revive] no \"revive\" group with points"},
        {"revive-order.map", "column 40: [revive] revive points must be listed by growing x"},
        {"enemy-code.map", "column 45: [enemy] unknown enemy code 7"},
        {"item-kind.map", "column 45: [item] unknown item kind 9"},
        {"sky-key.map", "column 45: [sky] a \"map2\" tile has \"key\" 1"},
        {"start-ground.map", "column 8: [start] no ground with its top at y = 144"},
        {"start-wall.map", "column 20: [start] a wall in the first screen"},
        {"gap.map", "column 40: [gap] a gap of 16 columns is wider than role 1 clears"},
        {"wall.map", "column 40: [wall] a wall 8 tiles high is higher than role 1 clears"},
        {"run-ceiling.map", "column 41: [run] no run of role 1 with two jumps gets past"},
        {"run-kind5.map", "(kind 5 enemy at column 44)"},
        {"lessons.map", "column 265: [lessons] no firecracker item (kind 2)"},
        {"award.map", "column 45: [award] the award map holds no danger"},
    };
    for (const Case& c : cases) {
        std::string file = kCheckFixtures + c.fixture;
        RunResult r = runTool("map check " + file);
        EXPECT_EQ(r.exitCode, 1) << c.fixture;
        EXPECT_NE(r.output().find(file + ": "), std::string::npos) << r.output();
        EXPECT_NE(r.output().find(c.expected), std::string::npos) << c.fixture << ":\n"
                                                                  << r.output();
    }
}

// The good file comes first, so its success must not hide the later failure, and it must stay
// unmentioned in the output.
TEST(MapsCheckTest, OneBadFileAmongGoodOnesFailsTheCommand) {
    RunResult r =
        runTool("map check " + kCheckFixtures + "valid.map " + kCheckFixtures + "award.map");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output().find("valid.map"), std::string::npos) << r.output();
}

// The two jumps add up to 171 px, enough for 7 tiles but not for 8 (192 px). The output is
// compared whole, so a change in key order or spacing fails too.
TEST(MapsCheckTest, ReachComesFromTheJumpRules) {
    // The first jump rises 91 px and the second 80, so a step of 7 tiles (168 px) is the
    // highest role 1 can stand on; the longest flight with both jumps spans 15 columns.
    RunResult r = runTool("map reach");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output(), "{\"gapColumns\": 15, \"wallTiles\": 7}\n");
}

TEST(MapsCheckTest, BrokenSourcesNameFileLineAndProblem) {
    const std::string legend = "--legend " + kCheckFixtures + " ";
    std::string grid;
    // With its newline a row takes 41 characters, which the offsets below rely on. Rows 0 to 13
    // are open and rows 14 to 19 are ground.
    for (int r = 0; r < 20; ++r) {
        grid += std::string(40, r < 14 ? '.' : '#') + "\n";
    }
    std::string shortRow = grid;
    // The first '#' opens row 14. Swapping its 41 characters for 39 and a newline shortens that
    // row alone and leaves the others in place.
    shortRow.replace(shortRow.find('#'), 41, std::string(39, '#') + "\n");
    std::string badChar = grid;
    badChar[41 * 13 + 7] = 'Q';
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"00003.map", "id 3\ngrid\n" + badChar,
         ":16: column 7: character 'Q' is not in the legend"},
        {"00003.map", "id 3\ngrid\n" + shortRow, ":17: grid row 14 is 39 characters wide"},
        {"00003.map", "; no id\ngrid\n" + grid, ": no 'id' line"},
        {"00003.map", "id 4\ngrid\n" + grid, ":1: id 4 does not match the file name"},
        {"00003.map", "id 3\nwidth 40\n", ":2: expected 'id N', 'title TEXT' or 'grid'"},
        {"00003.map", "id 3\ngrid\n" + grid.substr(0, 41 * 19), ":2: a grid needs 20 rows"},
    };
    for (const Case& c : cases) {
        ld::test::TempDir dir;
        auto path = dir.write(c.name, c.text).string();
        RunResult r = runTool("map check " + legend + path);
        EXPECT_EQ(r.exitCode, 1) << c.expected;
        // Path and expected text are joined, so the line number must follow the file name with
        // nothing between them.
        EXPECT_NE(r.output().find(path + c.expected), std::string::npos) << c.expected << "\n"
                                                                         << r.output();
    }
}

}  // namespace
