#pragma once

#include <charconv>

namespace ld {

/// std::from_chars for a double (decimal, no leading '+' or space; "inf" and "nan" taken),
/// on every standard library, including those without the floating-point overloads.
std::from_chars_result parseDouble(const char* first, const char* last, double& value);
/// std::to_chars without a format: the shortest text that reads back as the same value,
/// fixed or scientific, whichever is shorter (fixed on a tie).
std::to_chars_result formatShortest(char* first, char* last, double value);
std::to_chars_result formatShortest(char* first, char* last, float value);

/// The same, built on strtod and snprintf alone; what the three above use where the
/// standard library has no floating-point <charconv>. Public so that tests hold it to it.
namespace portable {
std::from_chars_result parseDouble(const char* first, const char* last, double& value);
std::to_chars_result formatShortest(char* first, char* last, double value);
std::to_chars_result formatShortest(char* first, char* last, float value);
}  // namespace portable

}  // namespace ld
