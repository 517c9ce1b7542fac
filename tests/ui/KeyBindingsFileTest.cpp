#include "ui/KeyBindingsFile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A small stand-in for the run's own table.
const KeyBindings kDefaults = {
    {"jump", {"space", "up", "pad_a"}},
    {"attack", {"j", "pad_x"}},
    {"firecracker", {"k", "pad_b"}},
    {"pause", {"escape", "p", "pad_start"}},
};

TEST(KeyBindingsFileTest, TheFilesActionsTakeTheirKeysAndTheOthersKeepTheDefaults) {
    auto bindings = KeyBindingsFile::parse(
        "# my keys\n"
        "\n"
        "Jump = W, Space, w ,pad_y   # twice is once\n"
        "attack=k\n"
        "firecracker = j, left_shift, F5\n",
        "bindings.conf", kDefaults);
    ASSERT_TRUE(bindings) << bindings.error().text();
    KeyBindings want = kDefaults;
    want["jump"] = {"w", "space", "pad_y"};
    // Attack and firecracker swap their keys: each is free once the other moves.
    want["attack"] = {"k"};
    want["firecracker"] = {"j", "left_shift", "f5"};
    EXPECT_EQ(bindings.value(), want);
    // An empty file changes nothing.
    EXPECT_EQ(KeyBindingsFile::parse("", "bindings.conf", kDefaults).value(), kDefaults);
}

TEST(KeyBindingsFileTest, ABadLineIsRefusedWithItsLineAndWhatIsWrong) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"jump space", 1, "expected \"name = value\""},
        {"= space", 1, "a name is missing"},
        {"# fine\nrun = d", 2, "no action \"run\" (the actions are attack, firecracker, jump"},
        {"jump = w\n\njump = s", 3, "jump has its keys on line 1 already"},
        {"jump =", 1, "jump has no key"},
        {"jump = w,, s", 1, "an empty key name"},
        {"jump = w,", 1, "an empty key name"},
        {"jump = spcae", 1, "\"spcae\" is not the name of a key"},
        {"jump = pad_z", 1, "\"pad_z\" is not the name of a key"},
        {"jump = return", 1, "\"return\" is called \"enter\" here"},
        {"jump = j", 1, "\"j\" is the key of attack by default; a key does one action"},
        {"attack = w\njump = pad_a, w", 2, "\"w\" is the key of attack on line 1"},
    };
    for (const Case& c : cases) {
        auto bindings = KeyBindingsFile::parse(c.text, "bindings.conf", kDefaults);
        ASSERT_FALSE(bindings) << c.text;
        EXPECT_EQ(bindings.error().file, "bindings.conf");
        EXPECT_EQ(bindings.error().line, c.line) << c.text;
        EXPECT_NE(bindings.error().message.find(c.message), std::string::npos)
            << c.text << " → " << bindings.error().message;
    }
}

TEST(KeyBindingsFileTest, ABrokenOrUnreadableFileLeavesTheDefaultsAndSaysSo) {
    ld::test::TempDir dir;
    ld::test::LogCapture log;
    auto missing = KeyBindingsFile::load(dir.path() / "bindings.conf", kDefaults);
    EXPECT_EQ(missing.bindings, kDefaults);
    EXPECT_TRUE(missing.problem.empty());
    EXPECT_TRUE(log.lines.empty()) << "no file is no problem";

    auto good = KeyBindingsFile::load(dir.write("good.conf", "pause = q\n"), kDefaults);
    EXPECT_EQ(good.bindings.at("pause"), std::vector<std::string>{"q"});
    EXPECT_TRUE(good.problem.empty());

    auto path = dir.write("broken.conf", "jump = w\nattack = jj\n");
    auto broken = KeyBindingsFile::load(path, kDefaults);
    EXPECT_EQ(broken.bindings, kDefaults) << "nothing of a broken file is used, line 1 neither";
    EXPECT_EQ(broken.problem, path.string() +
                                  ":2: \"jj\" is not the name of a key; the file is not used, "
                                  "and the keys are the default ones: attack = j, pad_x; "
                                  "firecracker = k, pad_b; jump = space, up, pad_a; "
                                  "pause = escape, p, pad_start");
    EXPECT_EQ(log.count(broken.problem), 1u);

    std::filesystem::create_directories(dir.path() / "folder.conf");
    auto unreadable = KeyBindingsFile::load(dir.path() / "folder.conf", kDefaults);
    EXPECT_EQ(unreadable.bindings, kDefaults);
    EXPECT_NE(unreadable.problem.find((dir.path() / "folder.conf").string()), std::string::npos)
        << unreadable.problem;

    auto device = KeyBindingsFile::load("/dev/zero", kDefaults);
    EXPECT_EQ(device.bindings, kDefaults);
    EXPECT_EQ(device.problem.rfind("/dev/zero: cannot be read: is not a regular file", 0), 0)
        << device.problem;
}

}  // namespace
