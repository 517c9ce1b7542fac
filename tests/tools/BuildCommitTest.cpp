/*
 * Tests how a build learns which commit it came from. The first test runs the CMake script on a
 * small throwaway repository and follows its answer from no repository to a clean and then a
 * modified checkout. The second asks the built game for its version and looks that commit up in
 * the source tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/FileUtils.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::runShell;
using test::shellQuote;

// Command output ends in a newline, which would spoil comparing and joining.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == '\n') {
        s.pop_back();
    }
    return s;
}

// What the build's commit script makes of the folder `src`.
std::string commitOf(const test::TempDir& src) {
    std::string out = (src.path() / "BuildCommit.cpp").string();
    test::RunResult r = runShell(
        "cmake -DSRC=" + shellQuote(src.path().string()) + " -DOUT=" + shellQuote(out) +
        " -DGIT=git -P " + shellQuote(std::string(LD_SOURCE_ROOT) + "/cmake/BuildCommit.cmake"));
    EXPECT_EQ(r.exitCode, 0) << r.output();
    std::string text = FileUtils::readPath(out).value();
    size_t at = text.find("return \"");
    // Cuts out the string literal the generated function returns. The 8 is the length of the
    // searched text, its opening quote included, so return "abc" yields abc. The "?" keeps a file
    // without such a line apart from an empty commit.
    return at == std::string::npos ? "?" : text.substr(at + 8, text.find('"', at + 8) - at - 8);
}

TEST(BuildCommitTest, NamesTheCheckoutsCommitAndWhetherItWasModified) {
    test::TempDir src;
    EXPECT_EQ(commitOf(src), "") << "outside git";

    src.write("game.cpp", "int main() {}\n");
    // The name and email are given on the command line because git refuses to commit without an
    // identity, and the machine may have none set.
    std::string git = "git -C " + shellQuote(src.path().string()) +
                      " -c user.name=t -c user.email=t@example.invalid ";
    ASSERT_EQ(
        runShell(git + "init -q && " + git + "add game.cpp && " + git + "commit -qm one").exitCode,
        0);
    std::string head = trimmed(runShell(git + "rev-parse --short=12 HEAD").out);
    ASSERT_EQ(head.size(), 12u);
    // The generated source now lies in the repository as well, as an untracked file, and must not
    // make the checkout count as modified.
    EXPECT_EQ(commitOf(src), head);

    src.write("untracked.txt", "left lying around\n");
    EXPECT_EQ(commitOf(src), head) << "untracked files do not count";
    // This file is tracked, so changing its content is what brings the suffix.
    src.write("game.cpp", "int main() { return 1; }\n");
    EXPECT_EQ(commitOf(src), head + "-modified");
}

TEST(BuildCommitTest, TheGameNamesTheCommitItWasBuiltFrom) {
    if (runShell("git -C " + shellQuote(LD_SOURCE_ROOT) + " rev-parse HEAD").exitCode != 0) {
        GTEST_SKIP() << "the source tree is not a git checkout";
    }
    test::RunResult version = test::runGame("--version");
    EXPECT_EQ(version.exitCode, 0);
    const std::string prefix = "lantern-dash " LD_VERSION " (commit ";
    // Must hold before the substr below, which would throw if the output were shorter than the
    // prefix.
    ASSERT_TRUE(version.out.starts_with(prefix)) << version.out;
    // Takes the 12 digits of the short hash and leaves off whatever follows, such as a suffix for
    // a modified tree.
    std::string commit = version.out.substr(prefix.size(), 12);
    // HEAD may have moved on since the build; the commit must still be one of the tree's.
    EXPECT_EQ(runShell("git -C " + shellQuote(LD_SOURCE_ROOT) + " cat-file -e " +
                       shellQuote(commit + "^{commit}"))
                  .exitCode,
              0)
        << version.out;
}

}  // namespace
}  // namespace ld
