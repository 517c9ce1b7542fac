#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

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
    /// Where each value of a parsed tree starts: its path (dictionary keys and array indexes
    /// joined by '/', "" for the top value) to the line of its element.
    using Lines = std::unordered_map<std::string, int>;

    /// Parses a plist held in memory; name is the file name used in error messages. Errors in
    /// the text always name a line (1 for the file as a whole). With lines given, it is
    /// filled with the line of every value.
    [[nodiscard]] static Result<Value> parse(std::string_view data, const std::string& name,
                                             Lines* lines = nullptr);
    /// Reads and parses the file at path.
    [[nodiscard]] static Result<Value> readFile(const std::filesystem::path& path);
    /// Reads and parses a game resource (a name below the resource root, see FileUtils).
    [[nodiscard]] static Result<Value> readResource(std::string_view name);

    /// An XML plist (version 1.0) of the tree: tab indentation, LF line ends, dictionary keys
    /// in byte order, so the same tree always gives the same bytes. Integers are <integer>,
    /// reals <real> (shortest form that reads back exactly), booleans <true/> and <false/>;
    /// null entries are left out.
    [[nodiscard]] static std::string write(const Value& root);
};

}  // namespace ld
