#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "app/SaveLock.h"
#include "platform/files/FileUtils.h"
#include "support/MountedFault.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::RunResult;
using test::runTool;
using test::shellQuote;

class SaveToolTest : public ::testing::Test {
protected:
    RunResult save(const std::string& args) {
        return runTool("save " + args + " --save-dir " + shellQuote(dir.path().string()));
    }
    test::TempDir dir;
};

TEST_F(SaveToolTest, SetAndGetAreTypedAndClampedAsTheGameStores) {
    struct Case {
        const char* key;
        const char* value;
        const char* stored;
    };
    const Case cases[] = {
        {"KeyRedBag", "120", "120"},    {"music", "false", "false"},
        {"KeyRoleTiLi", "57", "50"},    // stamina keeps 0 to 50
        {"KeyALevelCount", "-3", "1"},  // at least 1
        {"KeyRoleLevel_3", "77", "77"}, {"KeyGetLoginAwardDate_7", "20261224", "20261224"},
        {"BulletCount", "-1", "-1"},
    };
    for (const Case& c : cases) {
        RunResult set = save(std::string("set ") + c.key + " " + c.value);
        EXPECT_EQ(set.exitCode, 0) << set.output();
        EXPECT_EQ(set.out, std::string(c.key) + " = " + c.stored + "\n");
        EXPECT_EQ(save(std::string("get ") + c.key).out, std::string(c.stored) + "\n");
    }
}

TEST_F(SaveToolTest, GetGivesTheDefaultOfAKeyNeverWritten) {
    EXPECT_EQ(save("get KeyRoleLevel_2").out, "1\n");
    EXPECT_EQ(save("get firstGame").out, "true\n");
    EXPECT_EQ(save("get KeyUserQuestDate").out, "\n");
    EXPECT_EQ(save("dump").out, "{}\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "store.db")) << "reading writes nothing";
}

TEST_F(SaveToolTest, DumpListsWhatIsHeldInTheTablesOrder) {
    save("set rankList_1 900");
    save("set sound false");
    save("set KeyUserQuestDate 20261224");
    RunResult dump = save("dump");
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.out,
              "{\n"
              "  \"sound\": false,\n"
              "  \"KeyUserQuestDate\": \"20261224\",\n"
              "  \"rankList_1\": 900\n"
              "}\n");
}

TEST_F(SaveToolTest, BadKeysAndValuesAreRefusedAndNothingIsWritten) {
    save("set KeyRedBag 5");
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"set KeyBogus 1", "unknown key \"KeyBogus\""},
        {"set KeyRoleLevel_4 1", "unknown key \"KeyRoleLevel_4\""},
        {"set KeyRoleLevel_02 1", "unknown key \"KeyRoleLevel_02\""},
        {"set KeyRedBag 12.5", "KeyRedBag holds an integer, not \"12.5\""},
        {"set KeyRedBag 99999999999", "KeyRedBag holds an integer"},
        {"set music 1", "music holds a bool (true or false), not \"1\""},
        {"get nothing", "unknown key \"nothing\""},
        {"set KeyRedBag", "usage: lantern-tool save set KEY VALUE"},
    };
    for (const Case& c : cases) {
        RunResult r = save(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    EXPECT_EQ(save("dump").out, "{\n  \"KeyRedBag\": 5\n}\n");
}

TEST_F(SaveToolTest, ASaveTheGameRunsOnIsNotWritten) {
    save("set KeyRedBag 5");
    {
        // What the running game holds for as long as it runs.
        auto game = SaveLock::acquire(dir.path());
        ASSERT_TRUE(game);
        EXPECT_FALSE(SaveLock::acquire(dir.path())) << "a second copy cannot take it";
        RunResult r = save("set KeyRedBag 500");
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("the game is running on the save in"), std::string::npos) << r.err;
        EXPECT_EQ(save("get KeyRedBag").out, "5\n") << "reading is fine meanwhile";
    }
    EXPECT_EQ(save("set KeyRedBag 500").exitCode, 0);
}

// Each command either does its job or exits non-zero saying why; none moves, creates or
// changes a save it only reads.
TEST_F(SaveToolTest, ASaveThatCannotBeUsedGetsTheReasonAndANonZeroExit) {
    struct Case {
        const char* what;
        int getExit;
        const char* getSays;  // on stdout for exit 0, else on stderr
        int setExit;
        const char* setSays;
    };
    const Case cases[] = {
        {"read-only folder", 0, "5000", 1, "its folder cannot be written: Read-only file system"},
        {"not a database", 1, "cannot be read (file is not a database)", 0, "KeyRedBag = 7"},
        {"folder name too long", 1, "File name too long", 1, "File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir here;
        std::string what = c.what;
        std::filesystem::path folder = here.path() / "save";
        std::optional<test::MountedFault> fault;
        if (what == "folder name too long") {
            folder = here.path() / std::string(300, 'd');
        } else {
            std::filesystem::create_directories(folder);
        }
        if (what == "not a database") {
            here.write("save/store.db", "five thousand red packets, honest");
        } else if (what == "read-only folder") {
            ASSERT_EQ(runTool("save set KeyRedBag 5000 --save-dir " + shellQuote(folder.string()))
                          .exitCode,
                      0);
            fault.emplace(test::MountedFault::readOnly(folder));
            if (!fault->ready()) {
                std::cout << "skipped: " << fault->why() << "\n";
                continue;
            }
        }
        std::string at = " --save-dir " + shellQuote(folder.string());
        RunResult get = runTool("save get KeyRedBag" + at);
        EXPECT_EQ(get.exitCode, c.getExit) << get.output();
        EXPECT_NE((c.getExit == 0 ? get.out : get.err).find(c.getSays), std::string::npos)
            << get.output();
        RunResult dump = runTool("save dump" + at);
        EXPECT_EQ(dump.exitCode, c.getExit) << dump.output();
        if (what == "not a database") {
            EXPECT_EQ(FileUtils::readPath(folder / "store.db").value(),
                      "five thousand red packets, honest");
        }
        RunResult set = runTool("save set KeyRedBag 7" + at);
        EXPECT_EQ(set.exitCode, c.setExit) << set.output();
        EXPECT_NE(set.output().find(c.setSays), std::string::npos) << set.output();
    }
}

TEST_F(SaveToolTest, TheGameReadsWhatTheToolWrote) {
    save("set BulletCount 7");
    save("set DaoDanCount 3");
    save("set KeySelectRoleId 2");
    std::string dump = (dir.path() / "d.json").string();
    RunResult r = test::runGame("--headless --frames 2 --run 2 --save-dir " +
                                shellQuote(dir.path().string()) + " --dump " + shellQuote(dump));
    ASSERT_EQ(r.exitCode, 0) << r.output();
    RunResult keys = runTool("save keys");
    EXPECT_NE(keys.out.find("KeyRoleLevel_%d (1 to 3)"), std::string::npos) << keys.out;
    std::ifstream in(dump);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"bullet\": 7,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"daoDan\": 3,"), std::string::npos);
    EXPECT_NE(text.find("\"role\": 2,"), std::string::npos);
}

}  // namespace
}  // namespace ld
