#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/TableFormat.h"
#include "platform/formats/PropertyList.h"
#include "support/BadTables.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(LD_SOURCE_ROOT) / "assets/tables";
const fs::path kCommitted = fs::path(LD_SOURCE_ROOT) / "Resources/config";

using ld::test::RunResult;
using ld::test::runTool;

std::string quoted(const fs::path& p) {
    return ld::test::shellQuote(p.string());
}

std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The source's cells line by line, read here independently of the tool: comments and blank
// lines dropped, tabs split, no escapes (the committed sources use none).
std::vector<std::vector<std::string>> sourceLines(const fs::path& p) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(readBytes(p));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> cells;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
            cells.push_back(line.substr(start, tab - start));
        }
        cells.push_back(line.substr(start));
        lines.push_back(cells);
    }
    return lines;
}

TEST(TablesBuildTest, BuildReproducesTheCommittedFilesExactly) {
    ld::test::TempDir out;
    RunResult run =
        runTool("tables build --source " + quoted(kSources) + " --out " + quoted(out.path()));
    ASSERT_EQ(run.exitCode, 0) << run.output();
    size_t built = 0;
    for (const auto& entry : fs::directory_iterator(out.path())) {
        ++built;
        fs::path committed = kCommitted / entry.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed << " is built but not committed";
        EXPECT_EQ(readBytes(entry.path()), readBytes(committed))
            << committed << " differs from a fresh build: run `lantern-tool tables build`";
    }
    EXPECT_EQ(built, TableFormat::kTables.size());
}

// What the plist reader and the mask give back is what the designer wrote, row for row.
TEST(TablesBuildTest, CommittedFilesReadBackToTheSourceValues) {
    for (const TableFormat::TableSchema& schema : TableFormat::kTables) {
        SCOPED_TRACE(std::string(schema.name));
        auto lines = sourceLines(kSources / (std::string(schema.name) + ".tsv"));
        ASSERT_FALSE(lines.empty());
        const std::vector<std::string>& header = lines.front();
        auto root = ld::PropertyList::readFile(kCommitted / fs::path(schema.resource).filename());
        ASSERT_TRUE(root.ok()) << root.error().text();
        const ld::Value& list = root.value()["configList"];
        ASSERT_EQ(list.asArray().size(), lines.size() - 1);
        for (size_t r = 1; r < lines.size(); ++r) {
            const ld::Value& record = list.at(r - 1);
            EXPECT_EQ(record.asMap().size(), schema.columns.size());
            ASSERT_EQ(lines[r].size(), header.size());
            for (size_t c = 0; c < header.size(); ++c) {
                const ld::Value& cell = record[header[c]];
                bool isInteger = false;
                for (const TableFormat::Column& col : schema.columns) {
                    isInteger |=
                        col.key == header[c] && col.type == TableFormat::ColumnType::Integer;
                }
                if (isInteger) {
                    ASSERT_EQ(cell.type(), ld::Value::Type::Integer) << header[c];
                    auto stored = static_cast<int32_t>(static_cast<uint32_t>(*cell.toInteger()));
                    EXPECT_EQ(TableFormat::unmask(stored), std::stoi(lines[r][c]))
                        << "row " << r << " " << header[c];
                } else {
                    ASSERT_EQ(cell.type(), ld::Value::Type::String) << header[c];
                    EXPECT_EQ(cell.toString(), lines[r][c]) << "row " << r << " " << header[c];
                }
            }
        }
    }
}

TEST(TablesBuildTest, DumpPrintsTheSourceBackAndBuildsTheSameFile) {
    ld::test::TempDir dir;
    // A source in a looser spelling: comments, CRLF line ends, a byte-order mark, columns in
    // another order and escapes in a string cell.
    const std::string loose =
        "\xEF\xBB\xBF# pre-run items\r\n"
        "itemName\tindex\tprice\tpriceType\titemCount\titemId\r\n"
        "\r\n"
        "a\\tb\\\\c & <d>\\n\t1\t200\t1\t30\t1\r\n"
        "# a comment between rows\r\n"
        "鞭炮\t2\t-5\t1\t3\t2\r\n";
    for (const TableFormat::TableSchema& schema : TableFormat::kTables) {
        std::string name = std::string(schema.name) + ".tsv";
        dir.write("src/" + name, schema.name == "property" ? loose : readBytes(kSources / name));
    }
    RunResult build = runTool("tables build --source " + quoted(dir.path() / "src") + " --out " +
                              quoted(dir.path() / "out"));
    ASSERT_EQ(build.exitCode, 0) << build.output();
    RunResult dump = runTool("tables dump " + quoted(dir.path() / "out/property.plist"));
    ASSERT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.out,
              "index\titemId\titemCount\tpriceType\tprice\titemName\n"
              "1\t1\t30\t1\t200\ta\\tb\\\\c & <d>\\n\n"
              "2\t2\t3\t1\t-5\t鞭炮\n");

    // The dump is itself a source that builds the same bytes.
    dir.write("src/property.tsv", dump.out);
    ASSERT_EQ(runTool("tables build --source " + quoted(dir.path() / "src") + " --out " +
                      quoted(dir.path() / "again"))
                  .exitCode,
              0);
    EXPECT_EQ(readBytes(dir.path() / "again/property.plist"),
              readBytes(dir.path() / "out/property.plist"));
}

TEST(TablesBuildTest, DumpRefusesWhatTheGameRefusesInTheSameWords) {
    ld::test::TempDir dir;
    for (const ld::test::BadTable& bad : ld::test::badLevelTables()) {
        SCOPED_TRACE(bad.what);
        fs::path file = dir.write("level.plist", bad.text);
        RunResult run = runTool("tables dump " + quoted(file));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, bad.refusal(file.string()) + "\n");
        EXPECT_EQ(run.out, "");
    }
    fs::path other = dir.write("x.plist", ld::test::levelTable());
    EXPECT_EQ(runTool("tables dump " + quoted(other)).exitCode, 2) << "unknown table name";
    RunResult run = runTool("tables dump --table level " + quoted(other));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\n1\t7\t7\t7\t7\t7\t7\t7\t7\t7\ta\n"), std::string::npos) << run.out;
}

TEST(TablesBuildTest, BrokenSourcesAreRefusedWithFileLineAndReason) {
    const std::string header =
        "id\tstar\ttargetType\ttargetCount\ttargetType2\ttargetCount2\ttargetType3\t"
        "targetCount3\tawradType\tawardCount\tdesc\n";
    const std::string row1 = "1\t1\t1\t35\t0\t0\t0\t0\t4\t100\tone\n";
    struct Case {
        std::string text;
        std::string expected;  // after "level.tsv:"
    };
    const Case cases[] = {
        {header + row1 + "2\tx\t1\t35\t0\t0\t0\t0\t4\t100\ttwo\n",
         "3: column 'star': 'x' is not a whole number"},
        {"# comment\n" + header + row1 + row1, "4: duplicate id 1 (first on line 3)"},
        {header + "1\t1\t1\t35\t0\t0\t0\t0\t4\t100\n", "2: expected 11 cells, found 10"},
        {header + "1\t1\t1\t35\t0\t0\t0\t0\t4\t2147483648\tone\n",
         "2: column 'awardCount': '2147483648' is outside the 32-bit range"},
        {header + "1\t1\t1\t 35\t0\t0\t0\t0\t4\t100\tone\n",
         "2: column 'targetCount': ' 35' is not a whole number"},
        {header + "0\t1\t1\t35\t0\t0\t0\t0\t4\t100\tone\n", "2: id 0 is below 1"},
        {header + "1\t1\t1\t35\t0\t0\t0\t0\t4\t100\tbad \\q\n",
         "2: column 'desc': 'bad \\q' has an unknown escape"},
        {header + "1\t1\t1\t35\t0\t0\t0\t0\t4\t100\t\xC3\x28\n",
         "2: column 'desc': '\xC3\x28' is not valid UTF-8"},
        {"id\tstars\n", "1: unknown column 'stars' for table level"},
        {"id\tid\n", "1: column 'id' appears twice"},
        {"id\tstar\ttargetType\ttargetCount\ttargetType2\ttargetCount2\ttargetType3\t"
         "targetCount3\tawradType\tdesc\n",
         "1: missing column 'awardCount'"},
        {"# only comments\n\n", " no header line naming the columns"},
        {header + "# no rows yet\n", "2: no records below the header"},
    };
    for (const Case& c : cases) {
        ld::test::TempDir dir;
        for (const TableFormat::TableSchema& schema : TableFormat::kTables) {
            std::string name = std::string(schema.name) + ".tsv";
            dir.write("src/" + name, schema.name == "level" ? c.text : readBytes(kSources / name));
        }
        RunResult run = runTool("tables build --source " + quoted(dir.path() / "src") + " --out " +
                                quoted(dir.path() / "out"));
        EXPECT_EQ(run.exitCode, 1) << c.expected;
        EXPECT_NE(run.output().find("/level.tsv:" + c.expected), std::string::npos)
            << "expected: " << c.expected << "\ngot: " << run.output();
        EXPECT_FALSE(fs::exists(dir.path() / "out")) << "a broken source must write nothing";
    }
}

TEST(TablesBuildTest, AMissingSourceIsNamed) {
    ld::test::TempDir dir;
    dir.write("src/level.tsv", readBytes(kSources / "level.tsv"));
    RunResult run = runTool("tables build --source " + quoted(dir.path() / "src") + " --out " +
                            quoted(dir.path() / "out"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output().find("skill.tsv: cannot open the table source"), std::string::npos)
        << run.output();
    EXPECT_EQ(run.output().find("/level.tsv"), std::string::npos) << run.output();
}

}  // namespace
