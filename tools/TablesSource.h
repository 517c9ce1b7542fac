#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/TableFormat.h"
#include "data/TableReader.h"
#include "platform/core/Result.h"
#include "platform/formats/Value.h"

namespace tool {

// A table source is UTF-8 text with tab-separated cells. Lines starting with '#' and blank
// lines are skipped. The first other line names the columns by their exact keys, each of the
// table's columns once, in any order. Every further line is one record with one cell per
// column. Which column is an integer and which a string comes from the table's schema
// (data/TableFormat.h): integer cells are signed 32-bit decimals, string cells are text in
// which \n, \t and \\ stand for a line break, a tab and a backslash.
// The rows are the game reader's, so a source builds through TableReader::write.
using Cell = TableCell;
using SourceRow = TableRow;
using SourceTable = TableRows;

[[nodiscard]] ld::Result<SourceTable> parseTableSource(const TableFormat::TableSchema& schema,
                                                       std::string_view text,
                                                       const std::string& fileName);
[[nodiscard]] ld::Result<SourceTable> readTableSource(const TableFormat::TableSchema& schema,
                                                      const std::filesystem::path& path);

/// A string cell in source spelling (the escapes above applied in reverse).
[[nodiscard]] std::string escapeCell(std::string_view text);

}  // namespace tool
