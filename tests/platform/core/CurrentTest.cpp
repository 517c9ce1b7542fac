#include "platform/core/Current.h"

#include <gtest/gtest.h>

#include <memory>

namespace ld {
namespace {

struct Thing {
    static inline Thing* current = nullptr;
    using Hook = int (*)();
    static inline Hook hook = nullptr;
};

int answer() {
    return 42;
}

TEST(CurrentTest, ThePointerOrHookLivesExactlyAsLongAsItsHolder) {
    Thing thing;
    {
        Current<Thing*> held(Thing::current, &thing);
        Current<Thing::Hook> hook(Thing::hook, answer);
        EXPECT_EQ(Thing::current, &thing);
        ASSERT_TRUE(Thing::hook);
        EXPECT_EQ(Thing::hook(), 42);
    }
    EXPECT_EQ(Thing::current, nullptr);
    EXPECT_EQ(Thing::hook, nullptr);
}

TEST(CurrentTest, PublishedLaterAndWithdrawnEarly) {
    Thing thing;
    Current<Thing*> held(Thing::current);
    EXPECT_EQ(Thing::current, nullptr) << "an empty holder leaves the slot alone";
    held.publish(&thing);
    EXPECT_EQ(Thing::current, &thing);
    held.withdraw();
    EXPECT_EQ(Thing::current, nullptr);
    // Withdrawn already: dying touches the slot no more.
    Thing other;
    Thing::current = &other;
    held.withdraw();
    EXPECT_EQ(Thing::current, &other);
    Thing::current = nullptr;
}

TEST(CurrentTest, ASlotTakenOverBehindTheHolderIsABug) {
    Thing first;
    Thing second;
    EXPECT_DEATH(
        {
            Current<Thing*> held(Thing::current, &first);
            Thing::current = &second;
        },
        "assertion failed: .*Current.h:[0-9]+: m_slot == m_value");
    Thing::current = nullptr;
}

TEST(CurrentTest, WhereTheNewestWinsAnOlderHolderLeavesTheNewerInPlace) {
    Thing older;
    Thing newer;
    {
        auto first = std::make_unique<Current<Thing*, Overlap::NewestWins>>(Thing::current, &older);
        Current<Thing*, Overlap::NewestWins> second(Thing::current, &newer);
        first.reset();
        EXPECT_EQ(Thing::current, &newer);
    }
    EXPECT_EQ(Thing::current, nullptr);
}

}  // namespace
}  // namespace ld
