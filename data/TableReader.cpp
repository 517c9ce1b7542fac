#include "data/TableReader.h"

#include <optional>

#include "platform/files/FileUtils.h"
#include "platform/formats/PropertyList.h"

namespace {

using TableFormat::ColumnType;
using TableFormat::TableSchema;

constexpr int64_t kLowest = INT32_MIN;
constexpr int64_t kHighest = UINT32_MAX;

// What a cell of the wrong kind shows of itself; a hostile file may hold megabytes there.
std::string shown(const ld::Value& cell) {
    if (!cell.isString() && cell.type() != ld::Value::Type::Integer &&
        cell.type() != ld::Value::Type::Real) {
        return {};
    }
    std::string text = cell.toString();
    if (text.size() > 40) {
        text = text.substr(0, 40) + "...";
    }
    return " ('" + text + "')";
}

// The stored 32 bits of an integer cell, or why it has none.
std::variant<int32_t, std::string> storedBits(const ld::Value& cell) {
    using R = std::variant<int32_t, std::string>;
    std::optional<int64_t> v;
    if (cell.type() == ld::Value::Type::Integer || cell.isString()) {
        v = cell.toInteger();
        if (!v && cell.type() == ld::Value::Type::Integer) {
            return R(std::in_place_index<1>, "is outside the 32-bit range" + shown(cell));
        }
    }
    if (!v) {
        return R(std::in_place_index<1>, "is not a whole number" + shown(cell));
    }
    if (*v < kLowest || *v > kHighest) {
        return R(std::in_place_index<1>, "is outside the 32-bit range" + shown(cell));
    }
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(*v)));
}

}  // namespace

ld::Result<TableRows> TableReader::parse(const TableSchema& schema, std::string_view bytes,
                                         const std::string& file) {
    ld::PropertyList::Lines lines;
    auto root = ld::PropertyList::parse(bytes, file, &lines);
    if (!root) {
        return root.error();
    }
    auto lineOf = [&](const std::string& path) {
        auto it = lines.find(path);
        return it == lines.end() ? 1 : it->second;
    };
    const std::string listKey(TableFormat::kListKey);
    const ld::Value& list = root.value()[listKey];
    if (!list.isArray()) {
        return ld::LoadError{file, lineOf(list.isNull() ? "" : listKey), "no \"configList\" array"};
    }
    const ld::ValueArray& records = list.asArray();
    if (records.empty()) {
        return ld::LoadError{file, lineOf(listKey),
                             "\"configList\" is empty: the game needs the table's rows"};
    }
    TableRows table;
    table.schema = &schema;
    table.rows.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string at = listKey + "/" + std::to_string(i);
        const std::string record = "record " + std::to_string(i + 1) + ": ";
        const ld::Value& fields = records[i];
        if (!fields.isMap()) {
            return ld::LoadError{file, lineOf(at), record + "is not a dictionary"};
        }
        TableRow row;
        row.line = lineOf(at);
        row.cells.reserve(schema.columns.size());
        for (const TableFormat::Column& column : schema.columns) {
            const std::string key(column.key);
            auto found = fields.asMap().find(key);
            if (found == fields.asMap().end()) {
                return ld::LoadError{file, row.line, record + "no column \"" + key + "\""};
            }
            const ld::Value& cell = found->second;
            const std::string where = record + "column \"" + key + "\" ";
            if (column.type == ColumnType::Integer) {
                auto bits = storedBits(cell);
                if (bits.index() == 1) {
                    return ld::LoadError{file, lineOf(at + "/" + key), where + std::get<1>(bits)};
                }
                row.cells.emplace_back(TableFormat::unmask(std::get<0>(bits)));
            } else {
                if (!cell.isString()) {
                    return ld::LoadError{file, lineOf(at + "/" + key), where + "is not text"};
                }
                row.cells.emplace_back(cell.toString());
            }
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

ld::Result<TableRows> TableReader::readResource(const TableSchema& schema) {
    auto bytes = ld::FileUtils::getInstance().readFile(schema.resource);
    if (!bytes) {
        return bytes.error();
    }
    return parse(schema, bytes.value(), std::string(schema.resource));
}

ld::Result<TableRows> TableReader::readFile(const TableSchema& schema,
                                            const std::filesystem::path& path) {
    auto bytes = ld::FileUtils::readPath(path);
    if (!bytes) {
        return bytes.error();
    }
    return parse(schema, bytes.value(), path.string());
}

std::string TableReader::write(const TableRows& table) {
    ld::ValueArray records;
    records.reserve(table.rows.size());
    for (const TableRow& row : table.rows) {
        ld::ValueMap record;
        for (size_t c = 0; c < table.schema->columns.size(); ++c) {
            const std::string key(table.schema->columns[c].key);
            if (const auto* i = std::get_if<int32_t>(&row.cells[c])) {
                record.emplace(key, ld::Value(TableFormat::mask(*i)));
            } else {
                record.emplace(key, ld::Value(std::get<std::string>(row.cells[c])));
            }
        }
        records.emplace_back(std::move(record));
    }
    return ld::PropertyList::write(ld::Value(
        ld::ValueMap{{std::string(TableFormat::kListKey), ld::Value(std::move(records))}}));
}
