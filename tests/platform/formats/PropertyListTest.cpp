#include "platform/formats/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/files/FileUtils.h"
#include "support/TempDir.h"

namespace ld {
namespace {

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// Writes with Python's plistlib, so the reader is checked against another tool's output.
std::filesystem::path writeWithPlistlib(const test::TempDir& dir, const std::string& name,
                                        const std::string& value, const char* fmt = "FMT_XML") {
    std::filesystem::path out = dir.path() / name;
    std::string script = dir.write(name + ".py",
                                   "import plistlib, datetime, sys\n"
                                   "value = " +
                                       value +
                                       "\n"
                                       "with open(sys.argv[1], 'wb') as f:\n"
                                       "    plistlib.dump(value, f, fmt=plistlib." +
                                       fmt + ")\n");
    std::string cmd = "python3 '" + script + "' '" + out.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return out;
}

TEST(PropertyListTest, ReadsWhatPlistlibWrites) {
    test::TempDir dir;
    auto path = writeWithPlistlib(dir, "table.plist", R"({
        'configList': [
            {'id': 1, 'desc': '跑过 <500> 米 & "更多"', 'star': '3'},
            {'id': -2147483648, 'desc': '', 'big': 9007199254740993},
        ],
        'extremes': [-2**63, 2**63 - 1, 2**63, 2**64 - 1],
        'ratio': 0.25, 'neg': -1.5e-3, 'on': True, 'off': False,
        'when': datetime.datetime(2024, 2, 29, 23, 59, 1),
        'blob': bytes(range(100)),
        'nested': {'empty': {}, 'list': []},
    })");
    auto result = PropertyList::readFile(path);
    ASSERT_TRUE(result.ok()) << result.error().text();
    const Value& root = result.value();

    const Value& rows = root["configList"];
    ASSERT_EQ(rows.asArray().size(), 2u);
    EXPECT_EQ(rows.at(0)["id"], Value(1));
    EXPECT_EQ(rows.at(0)["desc"], Value("跑过 <500> 米 & \"更多\""));
    EXPECT_EQ(rows.at(0)["star"].toInteger(), 3);
    EXPECT_EQ(rows.at(1)["id"], Value(int64_t(-2147483648)));
    EXPECT_EQ(rows.at(1)["desc"], Value(""));
    EXPECT_EQ(rows.at(1)["big"], Value(int64_t(9007199254740993)));
    // Both ends of the signed and the unsigned range, exactly, and equal only to themselves.
    const Value& ends = root["extremes"];
    EXPECT_EQ(ends.at(0).toInteger(), INT64_MIN);
    EXPECT_EQ(ends.at(1).toInteger(), INT64_MAX);
    EXPECT_EQ(ends.at(2).toUnsigned(), uint64_t(INT64_MAX) + 1);
    EXPECT_EQ(ends.at(2).toInteger(), std::nullopt);
    EXPECT_EQ(ends.at(3), Value(UINT64_MAX));
    EXPECT_EQ(ends.at(3).toString(), "18446744073709551615");
    EXPECT_NE(ends.at(3), Value(int64_t(-1)));
    EXPECT_EQ(ends.at(0).toUnsigned(), std::nullopt);
    EXPECT_EQ(root["ratio"], Value(0.25));
    EXPECT_EQ(root["neg"], Value(-1.5e-3));
    EXPECT_EQ(root["on"], Value(true));
    EXPECT_EQ(root["off"], Value(false));
    EXPECT_EQ(root["when"], Value("2024-02-29T23:59:01Z"));
    // plistlib wraps long data over several lines; the value is the base64 without breaks.
    std::string blob = root["blob"].toString();
    EXPECT_EQ(blob.find_first_of(" \t\n"), std::string::npos);
    EXPECT_EQ(blob.substr(0, 12), "AAECAwQFBgcI");
    EXPECT_EQ(blob.size(), 136u);
    EXPECT_TRUE(root["nested"]["empty"].isMap());
    EXPECT_TRUE(root["nested"]["list"].isArray());
}

TEST(PropertyListTest, ReadsTheFormsOtherWritersUse) {
    auto result = PropertyList::parse(plist(R"(<dict>
        <!-- a comment between entries -->
        <key>hex</key><integer>0x1F</integer>
        <key>plus</key><integer> +7 </integer>
        <key>min</key><integer>-9223372036854775808</integer>
        <key>umax</key><integer>0xFFFFFFFFFFFFFFFF</integer>
        <key>exp</key><real>+2E3</real>
        <key>whole</key><real>5</real>
        <key>inf</key><real>-inf</real>
        <key>cdata</key><string><![CDATA[a<b>&c]]></string>
        <key>refs</key><string>&#x7EA2;&#21253; &lt;&gt;&amp;&apos;&quot;</string>
        <key>spaces</key><string>  two  </string>
        <key>empty</key><string/>
        <key>t</key><true/>
        <key>dup</key><integer>1</integer>
        <key>dup</key><integer>2</integer>
    </dict>)"),
                                      "forms.plist");
    ASSERT_TRUE(result.ok()) << result.error().text();
    const Value& v = result.value();
    EXPECT_EQ(v["hex"], Value(31));
    EXPECT_EQ(v["plus"], Value(7));
    EXPECT_EQ(v["min"], Value(INT64_MIN));
    EXPECT_EQ(v["umax"].toUnsigned(), UINT64_MAX);
    EXPECT_EQ(v["exp"], Value(2000.0));
    EXPECT_EQ(v["whole"], Value(5.0));
    EXPECT_EQ(v["inf"], Value(-HUGE_VAL));
    EXPECT_EQ(v["cdata"], Value("a<b>&c"));
    EXPECT_EQ(v["refs"], Value("红包 <>&'\""));
    EXPECT_EQ(v["spaces"], Value("  two  "));
    EXPECT_EQ(v["empty"], Value(""));
    EXPECT_EQ(v["t"], Value(true));
    EXPECT_EQ(v["dup"], Value(2));
}

TEST(PropertyListTest, ATopLevelArrayOrScalarIsAValueToo) {
    auto a = PropertyList::parse(plist("<array><integer>1</integer><string>x</string></array>"),
                                 "a.plist");
    ASSERT_TRUE(a.ok()) << a.error().text();
    EXPECT_EQ(a.value(), Value(ValueArray{Value(1), Value("x")}));
    auto s = PropertyList::parse("<plist><string>only</string></plist>", "s.plist");
    ASSERT_TRUE(s.ok()) << s.error().text();
    EXPECT_EQ(s.value(), Value("only"));
}

TEST(PropertyListTest, BrokenFilesAreErrorsNamingFileAndLine) {
    struct Case {
        std::string text;
        int line;
        const char* says;
    };
    const std::string head = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n";
    const Case cases[] = {
        {"bplist00\xd1\x01\x02", 1, "binary"},
        {"", 1, "XML"},
        {head + "<key>a</key><integer>1</integer>\n<key>b</key><str", 5, "XML"},
        {head + "</dict>\n", 2, "unclosed"},
        {"<?xml version=\"1.0\"?>\n<dict><key>a</key><true/></dict>\n", 2, "<plist>"},
        {"<plist>\n</plist>", 1, "no value"},
        {"<plist><true/>\n<false/></plist>", 2, "more than one"},
        {head + "<key>a</key>\n</dict></plist>", 4, "'a' has no value"},
        {head + "<key>a</key>\n<key>b</key><true/></dict></plist>", 4, "'a' has no value"},
        {head + "<integer>1</integer></dict></plist>", 4, "expected <key>"},
        {head + "<key>n</key>\n<integer>12abc</integer></dict></plist>", 5, "malformed integer"},
        {head + "<key>n</key><integer></integer></dict></plist>", 4, "malformed integer"},
        {head + "<key>n</key><integer>0x</integer></dict></plist>", 4, "malformed integer"},
        {head + "<key>n</key><integer>18446744073709551616</integer></dict></plist>", 4,
         "out of range"},
        {head + "<key>n</key><integer>-9223372036854775809</integer></dict></plist>", 4,
         "out of range"},
        {head + "<key>n</key><integer>0x10000000000000000</integer></dict></plist>", 4,
         "out of range"},
        {head + "<key>n</key>\n\n<real>1.5.2</real></dict></plist>", 6, "malformed real"},
        {head + "<key>n</key><real>1e999</real></dict></plist>", 4, "out of range"},
        {head + "<key>d</key><data>AAE*</data></dict></plist>", 4, "base64"},
        {head + "<key>d</key><data>AAE</data></dict></plist>", 4, "base64"},
        {head + "<key>d</key><data>A=AA</data></dict></plist>", 4, "base64"},
        {head + "<key>b</key><true>yes</true></dict></plist>", 4, "must be empty"},
        {head + "<key>s</key><string>a<b/></string></dict></plist>", 4, "unexpected <b>"},
        {head + "<key>u</key><uid>1</uid></dict></plist>", 4, "unknown element <uid>"},
        {"<plist><array><key>x</key></array></plist>", 1, "outside a <dict>"},
        {head + "<key>a</key><true/>\noops</dict></plist>", 5, "unexpected text in <dict>"},
        {"<plist><array>1, 2</array></plist>", 1, "unexpected text in <array>"},
    };
    for (const Case& c : cases) {
        auto result = PropertyList::parse(c.text, "broken.plist");
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_EQ(result.error().file, "broken.plist");
        EXPECT_EQ(result.error().line, c.line) << c.text << "\n" << result.error().text();
        EXPECT_NE(result.error().message.find(c.says), std::string::npos) << c.text << "\n"
                                                                          << result.error().text();
    }
}

TEST(PropertyListTest, LinesNameWhereEachValueStarts) {
    PropertyList::Lines lines;
    auto result = PropertyList::parse(
        "<plist>\n<dict>\n<key>configList</key>\n<array>\n<dict>\n<key>id</key>\n"
        "<integer>1</integer>\n</dict>\n<string>x</string></array>\n</dict></plist>",
        "lines.plist", &lines);
    ASSERT_TRUE(result.ok()) << result.error().text();
    EXPECT_EQ(lines, (PropertyList::Lines{{"", 2},
                                          {"configList", 4},
                                          {"configList/0", 5},
                                          {"configList/0/id", 7},
                                          {"configList/1", 9}}));
}

TEST(PropertyListTest, WrittenTreesReadBackTheSame) {
    const Value tree(ValueMap{
        {"configList",
         Value(ValueArray{Value(ValueMap{{"id", Value(-1)}, {"desc", Value("a <b> & \"c\"\n")}}),
                          Value(ValueArray{}), Value(ValueMap{})})},
        {"big", Value(uint64_t{18446744073709551615u})},
        {"ratio", Value(0.1)},
        {"on", Value(true)},
        {"off", Value(false)},
    });
    std::string bytes = PropertyList::write(tree);
    auto back = PropertyList::parse(bytes, "written.plist");
    ASSERT_TRUE(back.ok()) << back.error().text() << "\n" << bytes;
    EXPECT_EQ(back.value(), tree) << bytes;
    EXPECT_EQ(PropertyList::write(back.value()), bytes);
}

TEST(PropertyListTest, FileErrorsNameThePath) {
    test::TempDir dir;
    auto binary = writeWithPlistlib(dir, "binary.plist", "{'a': 1}", "FMT_BINARY");
    auto result = PropertyList::readFile(binary);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().file, binary.string());
    EXPECT_NE(result.error().message.find("binary"), std::string::npos);

    auto missing = PropertyList::readFile(dir.path() / "none.plist");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().file, (dir.path() / "none.plist").string());

    // A whole file cut short anywhere is an error, never a partial tree.
    auto whole = writeWithPlistlib(dir, "whole.plist", "{'configList': [{'id': 1}, {'id': 2}]}");
    std::string text = FileUtils::readPath(whole).value();
    for (size_t cut = 0; cut + 1 < text.size(); cut += 7) {
        EXPECT_FALSE(PropertyList::parse(text.substr(0, cut), "cut.plist").ok()) << cut;
    }
}

}  // namespace
}  // namespace ld
