#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/formats/PropertyList.h"
#include "platform/text/PoFile.h"

namespace ld {
namespace {

namespace fs = std::filesystem;

bool hasChinese(std::string_view s) {
    // Every CJK ideograph (U+4E00..U+9FFF) starts with a byte from E4 to E9.
    for (unsigned char c : s) {
        if (c >= 0xE4 && c <= 0xE9) {
            return true;
        }
    }
    return false;
}

// The string literals of a C++ source that hold Chinese, comments skipped, escapes decoded.
void chineseLiterals(const std::string& code, std::set<std::string>& out) {
    size_t i = 0;
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i);
            i = i == std::string::npos ? i : i + 2;
        } else if (code[i] == '\'') {
            i = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2)) + 1;
            continue;
        } else if (code[i] == '"') {
            std::string text;
            // Literals side by side are one string, as the compiler joins them.
            while (i < code.size() && code[i] == '"') {
                for (++i; i < code.size() && code[i] != '"'; ++i) {
                    if (code[i] == '\\' && i + 1 < code.size()) {
                        ++i;
                        text += code[i] == 'n' ? '\n' : code[i] == 't' ? '\t' : code[i];
                    } else {
                        text += code[i];
                    }
                }
                const size_t next = code.find_first_not_of(" \t\r\n", i + 1);
                i = next != std::string::npos && code[next] == '"' ? next : i + 1;
            }
            if (hasChinese(text)) {
                out.insert(text);
            }
            continue;
        } else {
            ++i;
            continue;
        }
    }
}

void chineseValues(const Value& v, std::set<std::string>& out) {
    if (v.isString() && hasChinese(v.toString())) {
        out.insert(v.toString());
    }
    for (const Value& item : v.asArray()) {
        chineseValues(item, out);
    }
    for (const auto& [key, item] : v.asMap()) {
        chineseValues(item, out);
    }
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CatalogCoverageTest, FindsChineseLiteralsOutsideComments) {
    std::set<std::string> found;
    chineseLiterals(
        "// \"注释\"\n/* \"块\" */ f(\"确定\", '\"', \"a\\\"开始\\n\"); g(\"plain\");\n"
        "h(\"一\"\n  \"二\", \"三\");",
        found);
    EXPECT_EQ(found, (std::set<std::string>{"确定", "a\"开始\n", "一二", "三"}));
}

// Every Chinese text the game's code and tables use has an English entry in po/en.po.
TEST(CatalogCoverageTest, EveryTextHasAnEnglishEntry) {
    const fs::path root = LD_SOURCE_ROOT;
    std::set<std::string> texts;
    for (const char* layer : {"app", "menu", "run", "ui", "world", "data"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".cpp" || ext == ".h") {
                chineseLiterals(readAll(entry.path()), texts);
            }
        }
    }
    size_t tableTexts = 0;
    for (const auto& entry : fs::directory_iterator(root / "Resources/config")) {
        if (entry.path().extension() == ".plist") {
            auto table = PropertyList::readFile(entry.path());
            ASSERT_TRUE(table.ok()) << table.error().text();
            const size_t before = texts.size();
            chineseValues(table.value(), texts);
            tableTexts += texts.size() - before;
        }
    }
    // The scan itself works: the texts of both kinds are there.
    ASSERT_TRUE(texts.contains("距离 %d 米"));
    ASSERT_GT(tableTexts, 30u);

    const fs::path po = root / "Resources/po/en.po";
    auto catalog = PoFile::parse(readAll(po), po.string());
    ASSERT_TRUE(catalog.ok()) << catalog.error().text();
    std::string missing;
    for (const std::string& text : texts) {
        if (!catalog.value().contains(text)) {
            missing += "msgid \"" + text + "\"\n";
        }
    }
    EXPECT_EQ(missing, "") << "texts without an English entry in " << po;
}

// A picture with words ("text ..." in the manifest) has an English one drawn from it.
TEST(CatalogCoverageTest, EveryTextPictureHasAnEnglishVariant) {
    std::ifstream manifest(fs::path(LD_SOURCE_ROOT) / "assets/manifest.tsv");
    std::set<std::string> pictures, english;
    for (std::string line; std::getline(manifest, line);) {
        const std::string path = line.substr(0, line.find('\t'));
        if (path.starts_with("lang/en/")) {
            english.insert(path.substr(8));
        } else if (line.find("\tpicture\ttext \"") != std::string::npos) {
            pictures.insert(path);
        }
    }
    ASSERT_GT(pictures.size(), 40u);
    std::string missing;
    for (const std::string& p : pictures) {
        if (!english.contains(p) || !fs::exists(fs::path(LD_SOURCE_RESOURCES) / "lang/en" / p)) {
            missing += p + "\n";
        }
    }
    EXPECT_EQ(missing, "");
}

}  // namespace
}  // namespace ld
