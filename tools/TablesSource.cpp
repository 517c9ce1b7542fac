#include "tools/TablesSource.h"

#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace tool {
namespace {

using ld::LoadError;
using TableFormat::ColumnType;
using TableFormat::TableSchema;

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t len = 1;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (i + len > s.size()) {
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (d & 0x3Fu);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
            return false;
        }
        i += len;
    }
    return true;
}

// The value of an integer cell, or why it is not one.
std::variant<int32_t, std::string> parseInteger(std::string_view s) {
    using R = std::variant<int32_t, std::string>;
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') {
        ++b;
    }
    int32_t v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (b == e || p != e || ec == std::errc::invalid_argument) {
        return R(std::in_place_index<1>, "is not a whole number");
    }
    if (ec == std::errc::result_out_of_range) {
        return R(std::in_place_index<1>, "is outside the 32-bit range");
    }
    return v;
}

// The text of a string cell, or the reason it is not one.
std::variant<std::string, std::string> unescapeCell(std::string_view s) {
    using R = std::variant<std::string, std::string>;
    if (!isValidUtf8(s)) {
        return R(std::in_place_index<1>, "is not valid UTF-8");
    }
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (static_cast<unsigned char>(c) < 0x20) {
            return R(std::in_place_index<1>, "holds a control character");
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (next == 'n') {
            out += '\n';
        } else if (next == 't') {
            out += '\t';
        } else if (next == '\\') {
            out += '\\';
        } else {
            return R(std::in_place_index<1>, "has an unknown escape (use \\n, \\t or \\\\)");
        }
        ++i;
    }
    return R(std::in_place_index<0>, std::move(out));
}

}  // namespace

std::string escapeCell(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

ld::Result<SourceTable> parseTableSource(const TableSchema& schema, std::string_view text,
                                         const std::string& fileName) {
    auto fail = [&](int line, std::string message) {
        return LoadError{fileName, line, std::move(message)};
    };
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    SourceTable table;
    table.schema = &schema;
    // columnAt[i] = the schema column held by the i-th cell of a line
    std::vector<size_t> columnAt;
    std::map<int32_t, int> keyLines;
    size_t keyIndex = 0;
    for (size_t i = 0; i < schema.columns.size(); ++i) {
        if (schema.columns[i].key == schema.keyColumn) {
            keyIndex = i;
        }
    }

    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? end : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#' ||
            line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        std::vector<std::string_view> cells = splitTabs(line);

        if (columnAt.empty()) {
            std::vector<bool> seen(schema.columns.size(), false);
            for (std::string_view name : cells) {
                size_t found = schema.columns.size();
                for (size_t c = 0; c < schema.columns.size(); ++c) {
                    if (schema.columns[c].key == name) {
                        found = c;
                    }
                }
                if (found == schema.columns.size()) {
                    return fail(lineNo, "unknown column '" + std::string(name) + "' for table " +
                                            std::string(schema.name));
                }
                if (seen[found]) {
                    return fail(lineNo, "column '" + std::string(name) + "' appears twice");
                }
                seen[found] = true;
                columnAt.push_back(found);
            }
            for (size_t c = 0; c < schema.columns.size(); ++c) {
                if (!seen[c]) {
                    return fail(lineNo,
                                "missing column '" + std::string(schema.columns[c].key) + "'");
                }
            }
            continue;
        }

        if (cells.size() != columnAt.size()) {
            return fail(lineNo, "expected " + std::to_string(columnAt.size()) + " cells, found " +
                                    std::to_string(cells.size()));
        }
        SourceRow row;
        row.line = lineNo;
        row.cells.resize(schema.columns.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            const auto& column = schema.columns[columnAt[i]];
            const std::string where =
                "column '" + std::string(column.key) + "': '" + std::string(cells[i]) + "' ";
            if (column.type == ColumnType::Integer) {
                auto v = parseInteger(cells[i]);
                if (v.index() == 1) {
                    return fail(lineNo, where + std::get<1>(v));
                }
                row.cells[columnAt[i]] = std::get<0>(v);
            } else {
                auto s = unescapeCell(cells[i]);
                if (s.index() == 1) {
                    return fail(lineNo, where + std::get<1>(s));
                }
                row.cells[columnAt[i]] = std::move(std::get<0>(s));
            }
        }
        int32_t key = std::get<int32_t>(row.cells[keyIndex]);
        if (key < 1) {
            return fail(lineNo, std::string(schema.keyColumn) + " " + std::to_string(key) +
                                    " is below 1 (look-ups by " + std::string(schema.keyColumn) +
                                    " start at 1)");
        }
        if (auto [it, fresh] = keyLines.emplace(key, lineNo); !fresh) {
            return fail(lineNo, "duplicate " + std::string(schema.keyColumn) + " " +
                                    std::to_string(key) + " (first on line " +
                                    std::to_string(it->second) + ")");
        }
        table.rows.push_back(std::move(row));
    }
    if (columnAt.empty()) {
        return fail(0, "no header line naming the columns");
    }
    // The game refuses a table without rows; so does its source.
    if (table.rows.empty()) {
        return fail(lineNo, "no records below the header");
    }
    return table;
}

ld::Result<SourceTable> readTableSource(const TableSchema& schema,
                                        const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return LoadError{path.string(), 0, "cannot open the table source"};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseTableSource(schema, text.str(), path.string());
}

}  // namespace tool
