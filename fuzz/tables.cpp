// fuzz-links: ld_data
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/TableFormat.h"
#include "data/TableReader.h"

namespace {

[[noreturn]] void broken(const char* table, const char* promise, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n%s\n", table, promise, detail.c_str());
    std::abort();
}

bool sameCells(const TableRows& a, const TableRows& b) {
    if (a.rows.size() != b.rows.size()) {
        return false;
    }
    for (size_t i = 0; i < a.rows.size(); ++i) {
        if (a.rows[i].cells != b.rows[i].cells) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Holds the reader to its promises for each of the nine tables, as the game reads them: a
// refusal names the file and a line; an accepted table written by the table tool's writer
// reads back to the same cells, and writing those gives the same bytes again. Run with
// -timeout=1: no input may take a second.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const TableFormat::TableSchema& schema : TableFormat::kTables) {
        const std::string file(schema.resource);
        auto table = TableReader::parse(schema, bytes, file);
        if (!table) {
            const ld::LoadError& e = table.error();
            if (e.file != file || e.line < 1 || e.message.empty()) {
                broken(file.c_str(), "a refusal names the file and the line", e.text());
            }
            continue;
        }
        const std::string written = TableReader::write(table.value());
        auto again = TableReader::parse(schema, written, file);
        if (!again) {
            broken(file.c_str(), "what was accepted and written reads back",
                   again.error().text() + "\n" + written);
        }
        if (!sameCells(table.value(), again.value())) {
            broken(file.c_str(), "a written table reads back to the same cells", written);
        }
        if (TableReader::write(again.value()) != written) {
            broken(file.c_str(), "the same cells write the same bytes", written);
        }
    }
    return 0;
}
