#include "app/SaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/SaveLock.h"
#include "platform/files/FileUtils.h"
#include "support/DumpText.h"
#include "support/MountedFault.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"
#include "support/Text.h"

namespace ld {
namespace {

using test::RunResult;
using test::shellQuote;

using test::contains;

// A game started on a save it must not write: whatever the cause, the save comes out byte
// for byte as it went in, and the player is told.
TEST(SaveNoticeTest, AGameOnASaveItMustNotWriteLeavesItAndSaysSo) {
    struct Case {
        const char* what;
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"another copy of the game holds it", 4,
         "another copy of the game is running on the save in"},
        {"read-only folder", 0, "its folder cannot be written: Read-only file system"},
        {"full disk", 0, "the disk is full"},
    };
    namespace fs = std::filesystem;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string what = c.what;
        fs::path save = dir.path() / "save";
        fs::create_directories(save);
        std::optional<test::MountedFault> fault;
        if (what == "full disk") {
            fault.emplace(test::MountedFault::smallDisk(save, 256 * 1024));
            if (!fault->ready()) {
                std::cout << "skipped: " << fault->why() << "\n";
                continue;
            }
        }
        const std::string at = " --save-dir " + shellQuote(save.string());
        ASSERT_EQ(test::runTool("save set KeyRedBag 5000" + at).exitCode, 0);
        ASSERT_EQ(test::runTool("save set firstGame false" + at).exitCode, 0);
        const std::string before = FileUtils::readPath(save / "store.db").value();

        std::unique_ptr<SaveLock> otherGame;
        if (what == "another copy of the game holds it") {
            otherGame = SaveLock::acquire(save);
            ASSERT_TRUE(otherGame);
        } else if (what == "read-only folder") {
            fault.emplace(test::MountedFault::readOnly(save));
            if (!fault->ready()) {
                std::cout << "skipped: " << fault->why() << "\n";
                continue;
            }
        } else {
            std::ofstream filler(save / "filler", std::ios::binary);
            std::string block(1024, 'f');
            while (filler.write(block.data(), block.size()) && filler.flush()) {
            }
            filler.close();
            fs::resize_file(save / "filler", fs::file_size(save / "filler") - 8 * 1024);
        }

        fs::path dump = dir.path() / "d.json";
        RunResult r = test::runGame("--headless --menu --frames 40" + at + " --dump " +
                                    shellQuote(dump.string()));
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output();
        EXPECT_TRUE(contains(r.output(), c.says)) << r.output();
        if (c.exitCode == 0) {
            // It plays with what the save holds: no tutorial, the red packets there.
            EXPECT_TRUE(contains(r.output(), "Progress is not kept this session")) << r.output();
            std::string state = test::readText(dump);
            EXPECT_TRUE(contains(state, "\"scene\": \"GameMainMenu\"")) << state;
            EXPECT_TRUE(contains(state, "\"KeyRedBag\": 5000")) << state;
        }

        otherGame.reset();
        std::error_code ec;
        fs::remove(save / "filler", ec);
        if (fault && what != "full disk") {
            fault->lift();
        }
        EXPECT_EQ(FileUtils::readPath(save / "store.db").value(), before);
        EXPECT_FALSE(fs::exists(save / "analytics.jsonl"));
        for (const auto& entry : fs::directory_iterator(save)) {
            EXPECT_FALSE(contains(entry.path().filename().string(), "broken")) << entry.path();
        }
        EXPECT_EQ(test::runTool("save get KeyRedBag" + at).out, "5000\n");
    }
}

}  // namespace
}  // namespace ld
