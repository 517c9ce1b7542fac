#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Result.h"

namespace ld {

/// Hashes strings and string views alike, so a look-up by view makes no copy.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// Source text to translated text.
using Translations = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

/// Reads gettext .po catalogs without plurals: comments, msgctxt-free msgid / msgstr pairs,
/// strings continued over several lines, the C escapes \n \t \" \\. The header entry (msgid
/// ""), untranslated entries (empty msgstr) and fuzzy ones ("#, fuzzy") are left out, so the
/// game shows the source text for them. A plural, a context, a duplicate msgid, a string that
/// is not closed or not UTF-8, and any other line are errors naming the line.
class PoFile {
public:
    [[nodiscard]] static Result<Translations> parse(std::string_view data, const std::string& name);
    /// Reads and parses a game resource (a name below the resource root, see FileUtils).
    [[nodiscard]] static Result<Translations> readResource(std::string_view name);
};

}  // namespace ld
