#include "platform/core/Numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// The portable code stands in for <charconv> in the WebAssembly build, where dumps must match
// the native build's byte for byte: here it is held to libstdc++'s answers.
std::string viaStd(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return {buf, r.ptr};
}
std::string viaStd(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return {buf, r.ptr};
}
// Bit patterns spread over the whole range, exponents and mantissas alike (xorshift).
uint64_t nextBits(uint64_t& x) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
}

template <class T>
std::string viaPortable(T v) {
    char buf[64];
    auto r = ld::portable::formatShortest(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return {buf, r.ptr};
}

TEST(NumbersTest, ShortestTextMatchesTheStandardLibrary) {
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            0.1,
                            1.5,
                            -2.25,
                            1e21,
                            1e22,
                            123456.7,
                            1e-7,
                            0.00001,
                            5e-324,
                            1e308,
                            1.7976931348623157e308,
                            100.0,
                            1e15,
                            1e16,
                            12345678901234567.0,
                            0.3,
                            2.0 / 3.0,
                            -1e-10,
                            4.35,
                            1234.5e10,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (double v : cases) {
        EXPECT_EQ(viaPortable(v), viaStd(v)) << v;
        auto f = static_cast<float>(v);
        EXPECT_EQ(viaPortable(f), viaStd(f)) << f;
    }
    uint64_t x = 0x9e3779b97f4a7c15ULL;
    for (int i = 0; i < 20000; ++i) {
        nextBits(x);
        auto d = std::bit_cast<double>(x);
        auto f = std::bit_cast<float>(static_cast<uint32_t>(x >> 11));
        if (std::isfinite(d)) {
            ASSERT_EQ(viaPortable(d), viaStd(d)) << std::hex << x;
        }
        if (std::isfinite(f)) {
            ASSERT_EQ(viaPortable(f), viaStd(f)) << std::hex << (x >> 11);
        }
    }
}

TEST(NumbersTest, ShortestTextReportsAFullBuffer) {
    char buf[4];
    auto r = ld::portable::formatShortest(buf, buf + sizeof buf, 0.125);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

TEST(NumbersTest, ParsingMatchesTheStandardLibrary) {
    // Where the reading stops, its error and its value, on well-formed and broken text.
    const char* cases[] = {"0",
                           "-0",
                           "1.5",
                           "  1",
                           "+1",
                           "1e5",
                           "1e",
                           "1e+",
                           "1.5e-3x",
                           ".5",
                           "5.",
                           ".",
                           "-",
                           "",
                           "inf",
                           "-Infinity",
                           "nan",
                           "nan(12)",
                           "infx",
                           "0x10",
                           "1e400",
                           "12abc",
                           "3.14159265358979323846",
                           "-1e-5",
                           "e5",
                           "1..2",
                           "0.000000000000000000001",
                           "1e-400",
                           "-1e-310"};
    for (const char* c : cases) {
        std::string s = c;
        double a = -7;
        double b = -7;
        auto ra = std::from_chars(s.data(), s.data() + s.size(), a);
        auto rb = ld::portable::parseDouble(s.data(), s.data() + s.size(), b);
        EXPECT_EQ(rb.ec, ra.ec) << '"' << s << '"';
        EXPECT_EQ(rb.ptr - s.data(), ra.ptr - s.data()) << '"' << s << '"';
        if (ra.ec == std::errc() && !std::isnan(a)) {
            EXPECT_EQ(std::bit_cast<uint64_t>(b), std::bit_cast<uint64_t>(a)) << '"' << s << '"';
        }
    }
}

TEST(NumbersTest, ParsingReadsBackEveryShortestText) {
    uint64_t x = 0x2545f4914f6cdd1dULL;
    for (int i = 0; i < 5000; ++i) {
        auto d = std::bit_cast<double>(nextBits(x));
        if (!std::isfinite(d)) {
            continue;
        }
        std::string text = viaStd(d);
        double back = 0;
        auto r = ld::portable::parseDouble(text.data(), text.data() + text.size(), back);
        ASSERT_EQ(r.ec, std::errc()) << text;
        ASSERT_EQ(back, d) << text;
    }
}

}  // namespace
