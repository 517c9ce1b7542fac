#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "data/TableFormat.h"
#include "data/TableReader.h"
#include "tools/AssetStep.h"
#include "tools/Command.h"
#include "tools/TablesSource.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

bool writeFileAtomically(const fs::path& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    fs::rename(temp, path, ec);
    return !ec;
}

// Reads every source first and writes nothing unless all nine are sound, so a broken edit
// never leaves a half-updated Resources/.
int buildTables(const fs::path& sourceDir, const fs::path& configDir) {
    std::vector<std::pair<fs::path, std::string>> outputs;
    bool ok = true;
    for (const TableFormat::TableSchema& schema : TableFormat::kTables) {
        fs::path source = sourceDir / (std::string(schema.name) + ".tsv");
        auto table = readTableSource(schema, source);
        if (!table) {
            std::fprintf(stderr, "%s\n", table.error().text().c_str());
            ok = false;
            continue;
        }
        outputs.emplace_back(configDir / fs::path(schema.resource).filename(),
                             TableReader::write(table.value()));
    }
    if (!ok) {
        std::fprintf(stderr, "tables build: nothing written\n");
        return 1;
    }
    for (const auto& [path, bytes] : outputs) {
        if (!writeFileAtomically(path, bytes)) {
            std::fprintf(stderr, "%s: cannot write\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}

int runBuild(const std::vector<std::string>& args) {
    fs::path source = LD_SOURCE_ROOT "/assets/tables";
    fs::path out = LD_SOURCE_ROOT "/Resources/config";
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--source" || args[i] == "--out") && i + 1 < args.size()) {
            (args[i] == "--source" ? source : out) = args[i + 1];
            ++i;
        } else {
            std::fprintf(stderr, "tables build: unexpected argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    return buildTables(source, out);
}

// Prints a table file unmasked, in the source format, so the output can be edited and built
// again.
int runDump(const std::vector<std::string>& args) {
    std::string file;
    std::string tableName;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--table" && i + 1 < args.size()) {
            tableName = args[++i];
        } else if (file.empty()) {
            file = args[i];
        } else {
            std::fprintf(stderr, "tables dump: unexpected argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    if (file.empty()) {
        std::fprintf(stderr, "usage: lantern-tool tables dump [--table NAME] FILE\n");
        return 2;
    }
    if (tableName.empty()) {
        tableName = fs::path(file).stem().string();
    }
    const TableFormat::TableSchema* schema = TableFormat::findTable(tableName);
    if (!schema) {
        std::fprintf(stderr, "%s: unknown table '%s' (name it with --table)\n", file.c_str(),
                     tableName.c_str());
        return 2;
    }
    // The game's own reader: what it refuses here stops the game too.
    auto table = TableReader::readFile(*schema, file);
    if (!table) {
        std::fprintf(stderr, "%s\n", table.error().text().c_str());
        return 1;
    }
    std::string out;
    for (size_t c = 0; c < schema->columns.size(); ++c) {
        out += (c ? "\t" : "") + std::string(schema->columns[c].key);
    }
    out += '\n';
    for (const TableRow& row : table->rows) {
        for (size_t c = 0; c < row.cells.size(); ++c) {
            out += c ? "\t" : "";
            if (const auto* v = std::get_if<int32_t>(&row.cells[c])) {
                out += std::to_string(*v);
            } else {
                out += escapeCell(std::get<std::string>(row.cells[c]));
            }
        }
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

const Registration kTablesBuild{
    {"tables", "build", "[--source DIR] [--out DIR]",
     "write the nine masked tables (default: assets/tables/*.tsv -> Resources/config/)", runBuild}};

const Registration kDump{
    {"tables", "dump", "[--table NAME] FILE",
     "print a table file unmasked as TSV in the source format (header of column keys, one "
     "record a line); the table is named by the file name unless --table is given",
     runDump}};

const AssetStepRegistration kTablesStep{
    {"tables", "the nine data tables under config/",
     [](const std::string& sourceRoot, const std::string& out) {
         return buildTables(fs::path(sourceRoot) / "assets/tables", fs::path(out) / "config");
     }}};

}  // namespace
}  // namespace tool
