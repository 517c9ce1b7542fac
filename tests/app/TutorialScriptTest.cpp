#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/DumpText.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::dumpField;
using test::readText;

const std::string kTutorialRepeatable =
    "--headless --start-time 1798070400000 --date 20261224 --seed 5";

std::string script(const char* name) {
    return std::string(LD_SOURCE_ROOT) + "/docs/" + name;
}

// The tutorial a new player meets: the game's own map 0 from the first start, played by the
// scripts in docs/ as a tester plays it without a window.
class TutorialScriptTest : public ::testing::Test {
protected:
    std::string save() const { return (dir.path() / "save").string(); }

    std::string play(const std::string& scriptFile, int frames, const std::string& extra = "") {
        const std::filesystem::path dump = dir.path() / "d.json";
        std::filesystem::remove(dump);
        test::RunResult r = test::runGame(
            kTutorialRepeatable + " --frames " + std::to_string(frames) + " --save-dir " +
            test::shellQuote(save()) + " --dump " + test::shellQuote(dump.string()) + " --script " +
            test::shellQuote(scriptFile) + extra);
        EXPECT_EQ(r.exitCode, 0) << r.output();
        return readText(dump);
    }
    std::string stored(const std::string& key) const {
        test::RunResult r =
            test::runTool("save get " + key + " --save-dir " + test::shellQuote(save()));
        EXPECT_EQ(r.exitCode, 0) << r.output();
        return r.out.substr(0, r.out.find('\n'));
    }

    // The game on the script with no frame limit to speak of, killed with SIGKILL as soon as
    // its log shows `line`; whether it was.
    bool killWhenLogged(const std::string& scriptFile, const std::string& line) {
        int err[2];
        if (pipe(err) != 0) {
            return false;
        }
        const std::string saveDir = save();
        const std::string& file = scriptFile;
        pid_t child = fork();
        if (child == 0) {
            dup2(err[1], STDERR_FILENO);
            close(err[0]);
            execl(LD_GAME_PATH, LD_GAME_PATH, "--headless", "--start-time", "1798070400000",
                  "--date", "20261224", "--seed", "5", "--frames", "100000000", "--save-dir",
                  saveDir.c_str(), "--script", file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(err[1]);
        std::string log;
        bool seen = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        char buf[4096];
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{err[0], POLLIN, 0};
            if (poll(&fd, 1, 1000) <= 0) {
                continue;
            }
            ssize_t n = read(err[0], buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            log.append(buf, static_cast<size_t>(n));
            seen = log.find(line + "\n") != std::string::npos;
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(err[0]);
        EXPECT_TRUE(WIFSIGNALED(status)) << log;
        return seen;
    }

    test::TempDir dir;
};

TEST_F(TutorialScriptTest, TheFirstStartPlaysTheTutorialToTheMenuByTouchOrByKeys) {
    for (const char* file : {"tutorial-from-splash.script", "tutorial-keys.script"}) {
        SCOPED_TRACE(file);
        std::filesystem::remove_all(save());
        std::string lesson = play(script(file), 540 + 4);
        EXPECT_EQ(dumpField(lesson, "scene"), "\"GameScene\"");
        EXPECT_EQ(dumpField(lesson, "map"), "0");
        EXPECT_EQ(dumpField(lesson, "stage"), "4");
        EXPECT_EQ(dumpField(lesson, "held"), "false") << "the firecracker let it go";
        EXPECT_EQ(dumpField(lesson, "instruction"), "\"点击攻击按钮用爆竹可全屏清杀怪物\"");
        EXPECT_EQ(dumpField(lesson, "isFirstGame"), "true");

        std::filesystem::remove_all(save());
        std::string menu = play(script(file), 900);
        EXPECT_EQ(dumpField(menu, "scene"), "\"GameMainMenu\"");
        EXPECT_EQ(dumpField(menu, "run"), "null");
        EXPECT_EQ(dumpField(menu, "firstGame"), "false");
        EXPECT_EQ(dumpField(menu, "BulletCount"), std::to_string(5 - 1 + 30))
            << "the spread bullets' 5, one advanced shot, the starter bundle's 30";
        EXPECT_EQ(dumpField(menu, "DaoDanCount"), std::to_string(1 - 1 + 2));
        EXPECT_GT(std::stoi(dumpField(menu, "KeyRedBag")), 0);
        EXPECT_EQ(dumpField(menu, "PlayGameCount"), "1");
    }

    // The next start leads from the splash to the menu.
    const std::filesystem::path tap = dir.path() / "tap.script";
    std::ofstream(tap) << "2 down 0 400 240\n3 up 0 400 240\n";
    std::string next = play(tap.string(), 40);
    EXPECT_EQ(dumpField(next, "scene"), "\"GameMainMenu\"");
    EXPECT_EQ(dumpField(next, "BulletCount"), "34");
}

// The autoplay taps each lesson's button and takes each gift as a player does: the splash's tap
// is all the script there is.
TEST_F(TutorialScriptTest, TheAutoplayFollowsTheTutorialToTheMenu) {
    const std::filesystem::path tap = dir.path() / "tap.script";
    std::ofstream(tap) << "2 down 0 400 240\n3 up 0 400 240\n";
    std::string menu = play(tap.string(), 1100, " --autoplay");
    EXPECT_EQ(dumpField(menu, "scene"), "\"GameMainMenu\"");
    EXPECT_EQ(dumpField(menu, "firstGame"), "false");
    EXPECT_GE(std::stoi(dumpField(menu, "BulletCount")), 30) << "the starter bundle's 30";
    EXPECT_GT(std::stoi(dumpField(menu, "KeyRedBag")), 0);
}

// A tutorial left half-way, killed or closed, keeps nothing: the next start plays it again and
// the player ends with exactly what one whole tutorial gives.
TEST_F(TutorialScriptTest, ATutorialLeftHalfWayIsPlayedAgainWithoutGrantingAnythingTwice) {
    std::string whole = play(script("tutorial-from-splash.script"), 900);
    const std::string bullets = dumpField(whole, "BulletCount");
    const std::string daoDan = dumpField(whole, "DaoDanCount");
    const std::string redBag = dumpField(whole, "KeyRedBag");
    ASSERT_EQ(dumpField(whole, "scene"), "\"GameMainMenu\"");

    // Up to the firecracker's gift, left open: both gifts' items have been picked up.
    const std::filesystem::path half = dir.path() / "half.script";
    {
        std::ifstream in(script("tutorial-from-splash.script"));
        std::ofstream out(half);
        for (std::string l; std::getline(in, l) && l.rfind("541 ", 0) != 0;) {
            out << l << "\n";
        }
    }
    for (bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "closed");
        std::filesystem::remove_all(save());
        if (killed) {
            ASSERT_TRUE(killWhenLogged(half.string(), "tutorial: gift 4"));
        } else {
            std::string left = play(half.string(), 600);
            EXPECT_EQ(dumpField(left, "bullet"), "4") << "the spread bullets' 5, one shot";
            EXPECT_EQ(dumpField(left, "daoDan"), "1");
        }
        EXPECT_EQ(stored("firstGame"), "true");
        EXPECT_EQ(stored("BulletCount"), "0");
        EXPECT_EQ(stored("DaoDanCount"), "0");
        EXPECT_EQ(stored("KeyRedBag"), "0");

        std::string again = play(script("tutorial-from-splash.script"), 900);
        EXPECT_EQ(dumpField(again, "scene"), "\"GameMainMenu\"") << "the tutorial again";
        EXPECT_EQ(dumpField(again, "firstGame"), "false");
        EXPECT_EQ(dumpField(again, "BulletCount"), bullets);
        EXPECT_EQ(dumpField(again, "DaoDanCount"), daoDan);
        EXPECT_EQ(dumpField(again, "KeyRedBag"), redBag);
    }
}

}  // namespace
}  // namespace ld
