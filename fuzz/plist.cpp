/*
 * Feeds arbitrary bytes to the property list parser, then visits the whole value tree on success
 * or builds the error text on failure.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/formats/PropertyList.h"

namespace {

// Touches every value so that a broken tree shows up under the sanitizers.
size_t walk(const ld::Value& v) {
    size_t n = v.toString().size();
    for (const ld::Value& item : v.asArray()) {
        n += walk(item);
    }
    // Recursion goes as deep as the input nests, one call per level.
    for (const auto& [key, item] : v.asMap()) {
        n += key.size() + walk(item);
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto result = ld::PropertyList::parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (result.ok()) {
        volatile size_t n = walk(result.value());
        (void)n;
    } else {
        // Rejected input still exercises the error formatting.
        volatile size_t n = result.error().text().size();
        (void)n;
    }
    return 0;
}
