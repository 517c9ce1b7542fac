/*
 * Runs the tool's "map dump" command as a child process and judges it by exit code, standard
 * output and standard error. One level saved in five layer encodings must print the same JSON byte
 * for byte, a map with unsupported compression must fail naming file and line, and a wrong
 * argument count must print the usage. The exit codes keep these outcomes apart: 0 for a dump, 1
 * for a bad map, 2 for a bad command line.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace {

const std::string kFixtures = std::string(LD_TEST_FIXTURES) + "/tmx/";

ld::test::RunResult mapDump(const std::string& file) {
    return ld::test::runTool("map dump " + ld::test::shellQuote(file));
}

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// that themselves.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// level.json was checked by hand against the map: object y counted up from the bottom of
// the 96 px map (rectangle 96 - 24 - 48, tile objects 96 - y, point 96 - 72), flip bits
// dropped from the ids, each tileset's properties under its local ids.
TEST(MapDumpTest, PrintsTheSameJsonForEveryLayerFormat) {
    const std::string expected = slurp(kFixtures + "level.json");
    // Stops here if the fixture is missing, since the comparisons below would otherwise run
    // against an empty string.
    ASSERT_FALSE(expected.empty());
    for (const char* name : {"level-csv.tmx", "level-xml.tmx", "level-base64.tmx", "level-zlib.tmx",
                             "level-gzip.tmx"}) {
        ld::test::RunResult r = mapDump(kFixtures + name);
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
        EXPECT_EQ(r.out, expected) << name;
        EXPECT_EQ(r.err, "") << name;
    }
}

TEST(MapDumpTest, ABadMapFailsWithFileAndLine) {
    ld::test::TempDir dir;
    std::string path = dir.write("bad.tmx",
                                 "<map orientation=\"orthogonal\" width=\"2\" height=\"1\" "
                                 "tilewidth=\"24\" tileheight=\"24\">\n <layer name=\"map\">\n"
                                 "  <data encoding=\"base64\" compression=\"zstd\">AAAA</data>\n"
                                 " </layer>\n</map>\n")
                           .string();
    ld::test::RunResult r = mapDump(path);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // rfind with position 0 can match only at the very start, so the message has to begin with the
    // path.
    EXPECT_EQ(r.err.rfind(path + ":3: zstd compression is not supported", 0), 0u) << r.err;
}

TEST(MapDumpTest, WrongArgumentsPrintUsage) {
    ld::test::RunResult r = ld::test::runTool("map dump a.tmx b.tmx");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("usage: lantern-tool map dump FILE"), std::string::npos);
}

}  // namespace
