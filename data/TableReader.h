#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/TableFormat.h"
#include "platform/core/Result.h"

/// An integer cell holds its value unmasked; a string cell its text.
using TableCell = std::variant<int32_t, std::string>;

struct TableRow {
    int line = 0;                  // where the record starts in its file
    std::vector<TableCell> cells;  // in the schema's column order
};

struct TableRows {
    const TableFormat::TableSchema* schema = nullptr;
    std::vector<TableRow> rows;
};

/// The one reader of table files, used by the game and by the table tool alike, so both
/// accept and refuse the same files.
///
/// A table is refused, naming its file and the line, when it is no XML plist, has no
/// "configList" array or an empty one, or when a record is no dictionary, lacks one of the
/// schema's columns, or holds a cell of the wrong kind: an integer column takes an <integer>
/// or a <string> spelling a whole decimal number, inside -2^31 .. 2^32 - 1 (a writer may
/// spell the masked bits signed or unsigned), and a string column takes a <string>. Keys the
/// schema does not name are ignored.
class TableReader {
public:
    [[nodiscard]] static ld::Result<TableRows> parse(const TableFormat::TableSchema& schema,
                                                     std::string_view bytes,
                                                     const std::string& file);
    /// The table's resource (its schema's path below the resource root).
    [[nodiscard]] static ld::Result<TableRows> readResource(const TableFormat::TableSchema& schema);
    [[nodiscard]] static ld::Result<TableRows> readFile(const TableFormat::TableSchema& schema,
                                                        const std::filesystem::path& path);

    /// The table in its file format, integers masked; the same rows always give the same
    /// bytes, and parse() reads them back.
    [[nodiscard]] static std::string write(const TableRows& table);
};
