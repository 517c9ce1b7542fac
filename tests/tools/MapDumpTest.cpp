#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

const std::string kFixtures = std::string(LD_TEST_FIXTURES) + "/tmx/";

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

ToolRun mapDump(const std::string& file) {
    ld::test::TempDir dir;
    std::string cmd = std::string("'") + LD_TOOL_PATH + "' map dump '" + file + "' >'" +
                      (dir.path() / "out").string() + "' 2>'" + (dir.path() / "err").string() + "'";
    int rc = std::system(cmd.c_str());
    ToolRun r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = slurp(dir.path() / "out");
    r.err = slurp(dir.path() / "err");
    return r;
}

// level.json was checked by hand against the map: object y counted up from the bottom of
// the 96 px map (rectangle 96 - 24 - 48, tile objects 96 - y, point 96 - 72), flip bits
// dropped from the ids, each tileset's properties under its local ids.
TEST(MapDumpTest, PrintsTheSameJsonForEveryLayerFormat) {
    const std::string expected = slurp(kFixtures + "level.json");
    ASSERT_FALSE(expected.empty());
    for (const char* name : {"level-csv.tmx", "level-xml.tmx", "level-base64.tmx", "level-zlib.tmx",
                             "level-gzip.tmx"}) {
        ToolRun r = mapDump(kFixtures + name);
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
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
    ToolRun r = mapDump(path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind(path + ":3: zstd compression is not supported", 0), 0u) << r.err;
}

TEST(MapDumpTest, WrongArgumentsPrintUsage) {
    ToolRun r = mapDump("a.tmx' 'b.tmx");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: lantern-tool map dump FILE"), std::string::npos);
}

}  // namespace
