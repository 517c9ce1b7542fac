#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/TableFormat.h"

/// Level tables that the one table reader must refuse, shared by the reader's, the splash's
/// and the table tool's tests so all three hold the same rules.
namespace ld::test {

/// A one-record "config/level.plist", one key and its value a line: the record's <dict> on
/// line 6, its i-th column (schema order) on line 7 + i. Values are masked integers (the
/// unmasked level 1 pays 7) and the text "a"; `values` replaces the value element of a
/// column, an empty replacement leaves the column out.
inline std::string levelTable(const std::map<std::string, std::string>& values = {}) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "<key>configList</key>\n<array>\n<dict>\n";
    for (const TableFormat::Column& c : TableFormat::findTable("level")->columns) {
        const std::string key(c.key);
        std::string value = c.type == TableFormat::ColumnType::String
                                ? "<string>a</string>"
                                : "<integer>" +
                                      std::to_string(TableFormat::mask(key == "id" ? 1 : 7)) +
                                      "</integer>";
        if (auto it = values.find(key); it != values.end()) {
            value = it->second;
        }
        s += value.empty() ? "\n" : "<key>" + key + "</key>" + value + "\n";
    }
    return s + "</dict>\n</array>\n</dict>\n</plist>\n";
}

struct BadTable {
    const char* what;
    std::string text;
    int line;
    std::string message;

    /// The refusal as the reader words it for this file name.
    [[nodiscard]] std::string refusal(const std::string& file) const {
        return file + ":" + std::to_string(line) + ": " + message;
    }
};

inline std::vector<BadTable> badLevelTables() {
    const std::string head = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n";
    return {
        {"a word as a count", levelTable({{"awardCount", "<string>lots</string>"}}), 16,
         "record 1: column \"awardCount\" is not a whole number ('lots')"},
        {"a fraction", levelTable({{"star", "<real>1.5</real>"}}), 8,
         "record 1: column \"star\" is not a whole number ('1.5')"},
        {"a boolean", levelTable({{"targetType", "<true/>"}}), 9,
         "record 1: column \"targetType\" is not a whole number"},
        {"past 32 bits", levelTable({{"targetCount", "<integer>4294967296</integer>"}}), 10,
         "record 1: column \"targetCount\" is outside the 32-bit range ('4294967296')"},
        {"below 32 bits", levelTable({{"id", "<string>-2147483649</string>"}}), 7,
         "record 1: column \"id\" is outside the 32-bit range ('-2147483649')"},
        {"a number as text", levelTable({{"desc", "<integer>3</integer>"}}), 17,
         "record 1: column \"desc\" is not text"},
        {"a missing column", levelTable({{"awardCount", ""}}), 6,
         "record 1: no column \"awardCount\""},
        {"an empty list", head + "<dict>\n<key>configList</key>\n<array/>\n</dict></plist>\n", 5,
         "\"configList\" is empty: the game needs the table's rows"},
        {"a record that is no dictionary",
         head + "<dict><key>configList</key>\n<array>\n<string>1</string></array></dict>"
                "</plist>\n",
         5, "record 1: is not a dictionary"},
        {"no list", head + "<dict>\n<key>list</key><array/></dict></plist>\n", 3,
         "no \"configList\" array"},
        {"a list that is no array", head + "<dict><key>configList</key>\n<dict/></dict></plist>\n",
         4, "no \"configList\" array"},
        {"a root array", head + "\n<array/></plist>\n", 4, "no \"configList\" array"},
        {"broken XML", head + "<dict>\n<key>configList</key><array>\n", 4,
         "not well-formed XML: truncated file or unclosed element"},
        {"a binary plist", "bplist00\xd1\x01\x02", 1,
         "binary property list (only XML plists are read)"},
    };
}

}  // namespace ld::test
