// A fault clang-tidy must report (tests/tidy/finding-fails.sh): s is read after it moved.
#include <string>
#include <utility>

std::string twice(std::string s) {
    std::string moved = std::move(s);
    return moved + s;
}
