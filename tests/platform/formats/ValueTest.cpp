/*
 * Checks how a Value converts between kinds: which strings and numbers read as integers, how a
 * 64-bit unsigned number keeps its range, what looking up an absent entry gives, and that changing
 * a copy leaves its source alone. The tests share no state.
 */
#include "platform/formats/Value.h"

#include <gtest/gtest.h>

namespace ld {
namespace {

TEST(ValueTest, IntegerReadingAcceptsWholeNumbersInStrings) {
    struct Case {
        Value v;
        std::optional<int64_t> expected;
    };
    // A string must be a whole number from end to end, so "3.5" gives nothing, while the real 2.9
    // is cut to 2.
    const Case cases[] = {
        {Value(42), 42},      {Value("17"), 17},         {Value("-3"), -3},  {Value("+8"), 8},
        {Value("12abc"), {}}, {Value(""), {}},           {Value("3.5"), {}}, {Value(2.9), 2},
        {Value(true), 1},     {Value(ValueArray{}), {}}, {Value(), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.v.toInteger(), c.expected) << c.v.toString();
    }
}

TEST(ValueTest, UnsignedIntegersAreOneKindWithTheSignedOnes) {
    // Small unsigned numbers are the same value as the signed ones; large ones stay exact.
    EXPECT_EQ(Value(uint64_t(5)), Value(5));
    EXPECT_EQ(Value(uint64_t(5)).toInteger(), 5);
    // UINT64_MAX does not fit int64_t, so toInteger() gives nothing and intOr() returns its
    // fallback.
    Value top(UINT64_MAX);
    EXPECT_EQ(top.type(), Value::Type::Integer);
    EXPECT_TRUE(top.isNumber());
    EXPECT_EQ(top.toInteger(), std::nullopt);
    EXPECT_EQ(top.toUnsigned(), UINT64_MAX);
    EXPECT_EQ(top.toReal(), 18446744073709551615.0);
    EXPECT_EQ(top.toBool(), true);
    EXPECT_EQ(top.intOr(-7), -7);
}

TEST(ValueTest, MissingEntriesReadAsNull) {
    Value root(ValueMap{{"list", Value(ValueArray{Value(1), Value("two")})}});
    EXPECT_EQ(root["list"].at(1).toString(), "two");
    EXPECT_TRUE(root["list"].at(5).isNull());
    // Indexing a null gives null again, so a chain of lookups needs no check at each step.
    EXPECT_TRUE(root["absent"]["deeper"].isNull());
    EXPECT_TRUE(Value(3).asMap().empty());
}

TEST(ValueTest, CopiesDoNotShareMutations) {
    Value a(ValueMap{{"k", Value(1)}});
    Value b = a;
    b.asMap()["k"] = Value(2);
    EXPECT_EQ(a["k"].toInteger(), 1);
    EXPECT_EQ(b["k"].toInteger(), 2);
    EXPECT_FALSE(a == b);
    b.asMap()["k"] = Value(1);
    EXPECT_TRUE(a == b);
}

}  // namespace
}  // namespace ld
