#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/formats/Value.h"

namespace ld {

/// Reads Apple XML property lists into value trees.
///
/// dict, array, string, integer (decimal or 0x hex, -2^63 to 2^64 - 1), real, true and false map
/// onto the matching Value kinds; date is kept as its ISO-8601 text and data as its base64 text
/// with the whitespace removed. Entities are decoded. Binary plists, a missing "plist" root, a key
/// without a value, a malformed number and unknown elements are errors naming the line.
class PropertyList {
public:
    /// Parses a plist held in memory; name is the file name used in error messages.
    [[nodiscard]] static Result<Value> parse(std::string_view data, const std::string& name);
    /// Reads and parses the file at path.
    [[nodiscard]] static Result<Value> readFile(const std::filesystem::path& path);
    /// Reads and parses a game resource (a name below the resource root, see FileUtils).
    [[nodiscard]] static Result<Value> readResource(std::string_view name);
};

}  // namespace ld
