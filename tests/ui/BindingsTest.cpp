/*
 * Checks which keys trigger which actions: first with the default table, then with a table set in
 * code, then with one read from a player's file. All tests change the same Bindings instance, so a
 * table left behind would leak into the next test. Setting an empty table brings the defaults
 * back; the fixture does that after each of its tests, and the file test, which has no fixture,
 * does it as its last step.
 */
#include "ui/Bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using A = InputAction;
using D = InputDevice;

class BindingsTest : public ::testing::Test {
protected:
    void TearDown() override { Bindings::getInstance()->setTable({}); }
};

TEST_F(BindingsTest, TheKeysAPlayerExpects) {
    const Bindings* b = Bindings::getInstance();
    const struct {
        const char* key;
        A action;
        bool does;
    } cases[] = {
        {"space", A::Jump, true},
        {"up", A::Jump, true},
        {"w", A::Jump, true},
        {"j", A::Attack, true},
        {"x", A::Attack, true},
        {"k", A::Firecracker, true},
        {"c", A::Firecracker, true},
        {"escape", A::Pause, true},
        {"p", A::Pause, true},
        {"enter", A::Confirm, true},
        {"escape", A::Back, true},
        {"pad_a", A::Jump, true},
        {"pad_a", A::Confirm, true},
        {"pad_x", A::Attack, true},
        {"pad_b", A::Firecracker, true},
        {"pad_b", A::Back, true},
        {"pad_start", A::Pause, true},
        {"pad_left", A::Left, true},
        {"enter", A::Jump, false},
        {"p", A::Back, false},
        {"j", A::Jump, false},
        {"space", A::Confirm, false},
    };
    // One key may serve several actions, as escape does for Pause and Back, so every pair is asked
    // separately. The false rows make sure that keys do not spill over: p pauses but does not go
    // back.
    for (const auto& c : cases) {
        EXPECT_EQ(b->does(c.key, c.action), c.does) << c.key << " " << static_cast<int>(c.action);
    }
}

// A hint shows the first key of the device in use; a replaced table changes the hints too.
TEST_F(BindingsTest, HintsNameTheFirstKeyOfTheDevice) {
    Bindings* b = Bindings::getInstance();
    EXPECT_EQ(b->keyFor(A::Jump, D::Keyboard), "space");
    EXPECT_EQ(b->keyFor(A::Jump, D::Gamepad), "pad_a");
    EXPECT_EQ(b->keyFor(A::Pause, D::Gamepad), "pad_start");
    // Touch has no keys, and the answer is an empty string.
    EXPECT_EQ(b->keyFor(A::Jump, D::Touch), "");
    const struct {
        const char* key;
        const char* text;
    } names[] = {{"space", "Space"},     {"j", "J"},   {"escape", "Esc"},           {"pad_a", "A"},
                 {"pad_start", "Start"}, {"f1", "F1"}, {"left_shift", "Left_shift"}};
    // Some keys have a short name of their own, such as Esc, and pad keys lose their prefix.
    // Others just get a capital first letter, so left_shift keeps its underscore.
    for (const auto& n : names) {
        EXPECT_EQ(Bindings::hintText(n.key), n.text);
    }
    // The new table replaces the old one whole and is not merged into it: space stops jumping, and
    // Attack is left without a key.
    b->setTable({{"f", A::Jump}, {"pad_y", A::Jump}});
    EXPECT_TRUE(b->does("f", A::Jump));
    EXPECT_FALSE(b->does("space", A::Jump));
    EXPECT_EQ(Bindings::hintText(b->keyFor(A::Jump, D::Gamepad)), "Y");
    EXPECT_EQ(b->keyFor(A::Attack, D::Keyboard), "") << "nothing attacks now";
    b->setTable({});
    EXPECT_EQ(b->table(), Bindings::defaults());
}

}  // namespace

// The player's file sets the run's keys; the windows' keys stay, and a refused file leaves
// every default and says why.
// The same bindings, in any order.
bool sameBindings(std::vector<Bindings::Binding> a, std::vector<Bindings::Binding> b) {
    auto order = [](const Bindings::Binding& x, const Bindings::Binding& y) {
        return std::tie(x.key, x.action) < std::tie(y.key, y.action);
    };
    std::sort(a.begin(), a.end(), order);
    std::sort(b.begin(), b.end(), order);
    return a == b;
}

TEST(BindingsFile, APlayersFileSetsTheRunsKeysAndARefusedOneChangesNothing) {
    ld::test::TempDir dir;
    Bindings* b = Bindings::getInstance();
    // useFile returns the problem as text, and a file that does not exist is no problem: the
    // defaults simply stay.
    EXPECT_EQ(b->useFile(dir.path() / "none.conf"), "");
    EXPECT_TRUE(sameBindings(b->table(), Bindings::defaults()));

    // The jump line replaces the keys of both devices, so space and pad_a stop jumping, while
    // pad_a still confirms and escape still goes back.
    auto good = dir.write("bindings.conf", "jump = f, pad_y\npause = q\n");
    EXPECT_EQ(b->useFile(good), "");
    EXPECT_TRUE(b->does("f", A::Jump));
    EXPECT_TRUE(b->does("pad_y", A::Jump));
    EXPECT_FALSE(b->does("space", A::Jump));
    EXPECT_FALSE(b->does("pad_a", A::Jump));
    EXPECT_TRUE(b->does("pad_a", A::Confirm)) << "a window's confirm is not the file's";
    EXPECT_TRUE(b->does("q", A::Pause));
    EXPECT_FALSE(b->does("escape", A::Pause));
    EXPECT_TRUE(b->does("escape", A::Back));
    EXPECT_TRUE(b->does("j", A::Attack)) << "actions the file leaves out keep their keys";
    EXPECT_EQ(b->keyFor(A::Jump, D::Keyboard), "f");

    auto bad = dir.write("bindings.conf", "jump = f\nattack = f\n");
    std::string problem = b->useFile(bad);
    EXPECT_NE(problem.find("bindings.conf:2"), std::string::npos) << problem;
    EXPECT_TRUE(sameBindings(b->table(), Bindings::defaults()));
    b->setTable({});
}
