/*
 * Checks that "plist dump" turns a property list into JSON, from two sides. A Python script writes
 * a plist with its standard library, runs the tool itself and compares the parsed values, which
 * leaves layout and key order out of the question; fixed inputs then pin the printed text exactly.
 * The last test covers a malformed file, a missing file and a missing argument. The first test
 * needs python3 on the path.
 */
#include <gtest/gtest.h>

#include "support/Subprocess.h"
#include "support/TempDir.h"

namespace ld {
namespace {

using test::runTool;
using test::shellQuote;

TEST(PlistDumpTest, DumpsWhatPlistlibWroteAsTheJsonPythonExpects) {
    test::TempDir dir;
    // Python writes the plist, the tool dumps it, and Python compares the JSON it reads back
    // with the value it started from (dates as ISO-8601 text, data as base64).
    std::string script = dir.write("check.py", R"(
import base64, datetime, json, math, plistlib, subprocess, sys
value = {
    'configList': [{'id': 1, 'desc': '跑过 <500> 米 & "更多"\n\ttab', 'star': '3'},
                   {'id': -2147483648, 'big': 9223372036854775807}],
    'extremes': [-2**63, 2**63 - 1, 2**63, 2**64 - 1, 0],
    'reals': [0.25, -1.5e-3, 1e300, 5.0, 0.1],
    'flags': [True, False], 'empty': {}, 'none': [],
    'when': datetime.datetime(2024, 2, 29, 23, 59, 1),
    'blob': bytes(range(256)),
    'ctrl': 'del\x7f back\\slash',
}
path = sys.argv[2]
with open(path, 'wb') as f:
    plistlib.dump(value, f)
out = subprocess.run([sys.argv[1], 'plist', 'dump', path], capture_output=True, check=True)
got = json.loads(out.stdout.decode('utf-8'))
def expect(v):
    if isinstance(v, dict):
        return {k: expect(x) for k, x in v.items()}
    if isinstance(v, list):
        return [expect(x) for x in v]
    if isinstance(v, datetime.datetime):
        return v.strftime('%Y-%m-%dT%H:%M:%SZ')
    if isinstance(v, bytes):
        return base64.b64encode(v).decode('ascii')
    return v
want = expect(value)
if got != want:
    print(json.dumps(got, ensure_ascii=False, indent=1))
    sys.exit(1)
)");
    // The script receives the tool as its first argument and the plist path as its second; it
    // creates that file itself.
    std::string cmd = "python3 " + shellQuote(script) + " " + shellQuote(LD_TOOL_PATH) + " " +
                      shellQuote((dir.path() / "value.plist").string());
    // A failing tool is caught here too: check=True makes Python raise, and the script then ends
    // with a non-zero status. Large integers have to come through exactly, since 2**64 - 1 passed
    // through a double would read back as 2**64 and differ.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

TEST(PlistDumpTest, PrintsTheExactShape) {
    test::TempDir dir;
    auto file = dir.write("small.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>b</key><array><integer>-3</integer><real>2.5</real><true/><string>x&amp;y	"q" \ &#x7F;</string></array>
  <key>a</key><date>2024-01-02T03:04:05Z</date>
  <key>c</key><data>
    AAEC
    AwQ=
  </data>
  <key>d</key><dict/>
</dict></plist>
)");
    auto run = runTool("plist dump " + shellQuote(file.string()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Keys come out sorted, though the input starts with b. The base64 text loses its line breaks
    // and indentation, and the tab and the DEL character are printed as escapes.
    EXPECT_EQ(run.out,
              "{\n"
              "  \"a\": \"2024-01-02T03:04:05Z\",\n"
              "  \"b\": [\n"
              "    -3,\n"
              "    2.5,\n"
              "    true,\n"
              "    \"x&y\\t\\\"q\\\" \\\\ \\u007f\"\n"
              "  ],\n"
              "  \"c\": \"AAECAwQ=\",\n"
              "  \"d\": {}\n"
              "}\n");

    // JSON must be UTF-8: each stray byte becomes U+FFFD instead of breaking the reader.
    auto bytes = dir.write("bytes.plist",
                           "<plist><string>a\xff\xe7\xba"
                           "b</string></plist>");
    run = runTool("plist dump " + shellQuote(bytes.string()));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Three stray bytes give three replacements: 0xFF is never valid in UTF-8, and 0xE7 0xBA
    // begins a three-byte character that the letter b cuts short. The literals are split before
    // that b because it is a hex digit and would otherwise be read as part of the escape.
    EXPECT_EQ(run.out,
              "\"a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\"\n");
}

TEST(PlistDumpTest, BadFilesExitNonZeroWithTheParsersMessage) {
    test::TempDir dir;
    auto bad = dir.write("bad.plist", "<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>\n");
    auto run = runTool("plist dump " + shellQuote(bad.string()));
    EXPECT_EQ(run.exitCode, 1);
    // Nothing of the dictionary may be printed before the fault is found, so a reader never gets
    // half a JSON value.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, bad.string() + ":3: key 'a' has no value\n");

    auto missing = runTool("plist dump " + shellQuote((dir.path() / "none.plist").string()));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.plist"), std::string::npos);

    // Leaving out the file is a usage error with its own code, apart from the 1 given for a file
    // that cannot be read or parsed.
    EXPECT_EQ(runTool("plist dump").exitCode, 2);
}

}  // namespace
}  // namespace ld
