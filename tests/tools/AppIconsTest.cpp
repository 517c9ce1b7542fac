/*
 * Checks that the committed icons are what the icon script draws today. The script writes into a
 * temporary folder, the file lists of both trees are compared, and then the bytes of each pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/FileUtils.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> filesBelow(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            files.push_back(fs::relative(e.path(), dir));
        }
    }
    // Directory iteration has no fixed order, so two lists compare equal only once sorted.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(AppIconsTest, TheIconScriptRedrawsTheCommittedIconsByteForByte) {
    const fs::path committed = fs::path(LD_SOURCE_ROOT) / "packaging/icons/hicolor";
    test::TempDir out;
    // -B keeps Python from leaving bytecode files in the source tree.
    test::RunResult r =
        test::runShell("/usr/bin/python3 -B " +
                       test::shellQuote(std::string(LD_SOURCE_ROOT) + "/packaging/icons/build.py") +
                       " --out " + test::shellQuote(out.path().string()));
    ASSERT_EQ(r.exitCode, 0) << r.output();
    std::vector<fs::path> drawn = filesBelow(out.path());
    // Stopping here on a missing or extra file means that each name below was found in both trees.
    ASSERT_EQ(drawn, filesBelow(committed));
    for (const fs::path& rel : drawn) {
        EXPECT_EQ(FileUtils::readPath(out.path() / rel).value(),
                  FileUtils::readPath(committed / rel).value())
            << rel << " differs: run packaging/icons/build.py --out packaging/icons/hicolor";
    }
}

}  // namespace
}  // namespace ld
