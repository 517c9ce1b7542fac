#include "platform/core/Numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace ld {
namespace portable {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsNoCase(const char* p, const char* last, std::string_view word) {
    if (static_cast<size_t>(last - p) < word.size()) {
        return false;
    }
    for (size_t i = 0; i < word.size(); ++i) {
        char c = p[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != word[i]) {
            return false;
        }
    }
    return true;
}

// The end of the longest prefix that from_chars's general format reads, or null.
const char* scanNumber(const char* p, const char* last) {
    if (p != last && *p == '-') {
        ++p;
    }
    if (startsNoCase(p, last, "infinity")) {
        return p + 8;
    }
    if (startsNoCase(p, last, "inf")) {
        return p + 3;
    }
    if (startsNoCase(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last &&
                   (isDigit(*r) || *r == '_' || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z'))) {
                ++r;
            }
            if (r != last && *r == ')') {
                return r + 1;
            }
        }
        return q;
    }
    bool digits = false;
    while (p != last && isDigit(*p)) {
        ++p;
        digits = true;
    }
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) {
            ++p;
            digits = true;
        }
    }
    if (!digits) {
        return nullptr;
    }
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }
    return p;
}

// printf's "%.*e" digits: the significand's digits without the point, and the exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <class T>
bool readsBack(const char* text, T value) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr) == value;
    } else {
        return std::strtod(text, nullptr) == value;
    }
}

template <class T>
Decimal shortestDigits(T value) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char buf[64];
    for (int n = 1; n <= kMaxDigits; ++n) {
        std::snprintf(buf, sizeof buf, "%.*e", n - 1, static_cast<double>(value));
        if (n == kMaxDigits || readsBack(buf, value)) {
            break;
        }
    }
    Decimal d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (isDigit(*p)) {
            d.digits.push_back(*p);
        }
    }
    d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

template <class T>
std::to_chars_result format(char* first, char* last, T value) {
    std::string out;
    if (std::signbit(value)) {
        out.push_back('-');
    }
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += "0";
    } else {
        Decimal d = shortestDigits(std::fabs(value));
        auto n = static_cast<int>(d.digits.size());
        std::string sci = d.digits.substr(0, 1);
        if (n > 1) {
            sci += "." + d.digits.substr(1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        sci += exp;
        std::string fixed;
        if (d.exponent >= n - 1) {
            // Whole numbers show every digit of their exact value, as <charconv> does.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
            fixed = whole;
        } else if (d.exponent >= 0) {
            auto whole = static_cast<size_t>(d.exponent + 1);
            fixed = d.digits.substr(0, whole) + "." + d.digits.substr(whole);
        } else {
            fixed = "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
        }
        out += fixed.size() <= sci.size() ? fixed : sci;
    }
    if (static_cast<size_t>(last - first) < out.size()) {
        return {last, std::errc::value_too_large};
    }
    std::copy(out.begin(), out.end(), first);
    return {first + out.size(), std::errc()};
}

}  // namespace

std::from_chars_result parseDouble(const char* first, const char* last, double& value) {
    const char* end = scanNumber(first, last);
    if (!end) {
        return {first, std::errc::invalid_argument};
    }
    std::string text(first, end);
    errno = 0;
    double v = std::strtod(text.c_str(), nullptr);
    // strtod also flags results that are merely subnormal; from_chars takes those.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) {
        return {end, std::errc::result_out_of_range};
    }
    value = v;
    return {end, std::errc()};
}

std::to_chars_result formatShortest(char* first, char* last, double value) {
    return format(first, last, value);
}

std::to_chars_result formatShortest(char* first, char* last, float value) {
    return format(first, last, value);
}

}  // namespace portable

// libc++ (the WebAssembly build's) has no floating-point <charconv> yet.
#if defined(__cpp_lib_to_chars)
std::from_chars_result parseDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result formatShortest(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
std::to_chars_result formatShortest(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
#else
std::from_chars_result parseDouble(const char* first, const char* last, double& value) {
    return portable::parseDouble(first, last, value);
}
std::to_chars_result formatShortest(char* first, char* last, double value) {
    return portable::formatShortest(first, last, value);
}
std::to_chars_result formatShortest(char* first, char* last, float value) {
    return portable::formatShortest(first, last, value);
}
#endif

}  // namespace ld
