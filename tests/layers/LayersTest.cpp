#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The layers bottom up, and for a layer with modules its groups bottom up. Folders outside
// the layers (tests, tools, benchmarks, fuzz targets) may include anything.
struct LayerRules {
    std::vector<std::string> layers;
    std::map<std::string, std::vector<std::set<std::string>>> modules;
    std::set<std::string> free{"tests", "tools", "bench", "fuzz"};

    // "platform: core | files formats | scene" a line, as the build writes them.
    static LayerRules parse(const std::string& text) {
        LayerRules rules;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            size_t colon = line.find(':');
            if (colon == std::string::npos) {
                continue;
            }
            std::string layer = line.substr(0, colon);
            rules.layers.push_back(layer);
            std::istringstream groups(line.substr(colon + 1));
            std::string group;
            while (std::getline(groups, group, '|')) {
                std::istringstream words(group);
                std::set<std::string> members;
                for (std::string w; words >> w;) {
                    members.insert(w);
                }
                if (!members.empty()) {
                    rules.modules[layer].push_back(members);
                }
            }
        }
        return rules;
    }

    [[nodiscard]] int layerIndex(const std::string& folder) const {
        for (size_t i = 0; i < layers.size(); ++i) {
            if (layers[i] == folder) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    [[nodiscard]] int groupIndex(const std::string& layer, const std::string& module) const {
        auto it = modules.find(layer);
        for (size_t i = 0; it != modules.end() && i < it->second.size(); ++i) {
            if (it->second[i].count(module)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    [[nodiscard]] std::string below(int index) const {
        std::string names;
        for (int i = 0; i <= index; ++i) {
            names += (i ? ", " : "") + layers[static_cast<size_t>(i)] + "/";
        }
        return names;
    }
};

bool isSource(const fs::path& p) {
    std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// Build folders and hidden ones hold generated or foreign sources.
bool skipped(const fs::path& dir) {
    std::string name = dir.filename().string();
    return name.empty() || name[0] == '.' || name == "build" || name.rfind("build-", 0) == 0 ||
           fs::exists(dir / "CMakeCache.txt");
}

bool holdsSources(const fs::path& dir) {
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && isSource(e.path())) {
            return true;
        }
    }
    return false;
}

// Every include in the tree under root that points upwards, as "file:line: what".
std::vector<std::string> upwardIncludes(const fs::path& root, const LayerRules& rules) {
    std::vector<std::string> found;
    std::set<std::string> topFolders;
    std::vector<fs::path> layerDirs;
    for (const auto& e : fs::directory_iterator(root)) {
        if (!e.is_directory() || skipped(e.path()) || !holdsSources(e.path())) {
            continue;
        }
        std::string name = e.path().filename().string();
        topFolders.insert(name);
        if (rules.layerIndex(name) >= 0) {
            layerDirs.push_back(e.path());
        } else if (!rules.free.count(name)) {
            found.push_back(name + "/: holds sources but is in no layer");
        }
    }
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    for (const fs::path& dir : layerDirs) {
        std::string layer = dir.filename().string();
        int own = rules.layerIndex(layer);
        bool modular = rules.modules.count(layer) != 0;
        std::set<std::string> reportedModules;
        std::vector<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.is_regular_file() && isSource(e.path())) {
                files.push_back(e.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string rel = fs::relative(file, root).generic_string();
            std::string module;
            if (modular) {
                fs::path inside = fs::relative(file, dir);
                module = std::next(inside.begin()) == inside.end() ? "" : inside.begin()->string();
                if (rules.groupIndex(layer, module) < 0 && reportedModules.insert(module).second) {
                    found.push_back(layer + "/" + module + "/: is in no module group of " + layer +
                                    "/");
                }
            }
            std::ifstream in(file);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) {
                    continue;
                }
                std::string target = m[1];
                size_t slash = target.find('/');
                if (slash == std::string::npos) {
                    continue;
                }
                std::string top = target.substr(0, slash);
                std::string where = rel + ":" + std::to_string(n) + ": #include \"" + target + "\"";
                int theirs = rules.layerIndex(top);
                if (theirs < 0) {
                    if (topFolders.count(top)) {
                        found.push_back(where + ": " + layer + "/ may include only " +
                                        rules.below(own));
                    }
                    continue;
                }
                if (theirs > own) {
                    found.push_back(where + " points upwards: " + layer + "/ may include only " +
                                    rules.below(own));
                    continue;
                }
                if (theirs == own && modular) {
                    size_t next = target.find('/', slash + 1);
                    std::string them =
                        next == std::string::npos ? "" : target.substr(slash + 1, next - slash - 1);
                    int mine = rules.groupIndex(layer, module);
                    int other = rules.groupIndex(layer, them);
                    if (mine >= 0 && other > mine) {
                        found.push_back(where + " points upwards: " + layer + "/" + module +
                                        "/ is below " + layer + "/" + them + "/");
                    }
                }
            }
        }
    }
    return found;
}

std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) {
        text += l + "\n";
    }
    return text;
}

TEST(LayersTest, NoIncludeInTheSourcesPointsUpwards) {
    std::ifstream in(LD_LAYER_RULES);
    ASSERT_TRUE(in) << LD_LAYER_RULES;
    std::stringstream text;
    text << in.rdbuf();
    LayerRules rules = LayerRules::parse(text.str());
    ASSERT_EQ(rules.layers.size(), 7u) << text.str();
    ASSERT_EQ(rules.layers.front(), "platform");
    ASSERT_FALSE(rules.modules["platform"].empty());
    std::vector<std::string> found = upwardIncludes(LD_SOURCE_ROOT, rules);
    EXPECT_TRUE(found.empty()) << join(found);
}

TEST(LayersTest, TheCheckNamesFileLineAndIncludeOfEachUpwardOne) {
    ld::test::TempDir tree;
    LayerRules rules =
        LayerRules::parse("platform: core | files | scene | sdl headless\ndata:\nworld:\nrun:\n");
    // Each file holds one include; the ones marked point upwards or out of the layers.
    struct Case {
        const char* file;
        const char* include;
        const char* says;  // null: allowed
    };
    const Case cases[] = {
        {"world/Map.cpp", "run/Player.h", "points upwards: world/ may include only platform/"},
        {"world/Map.h", "world/Camera.h", nullptr},
        {"world/Camera.h", "platform/sdl/Window.h", nullptr},
        {"data/Role.cpp", "tools/Json.h", "data/ may include only platform/, data/"},
        {"data/Store.cpp", "SDL2/SDL.h", nullptr},
        {"platform/core/Log.cpp", "platform/scene/Node.h", "platform/core/ is below"},
        {"platform/scene/Node.cpp", "platform/files/File.h", nullptr},
        {"platform/sdl/Window.cpp", "platform/headless/Backend.h", nullptr},
        {"platform/headless/Backend.h", "platform/sdl/Window.h", nullptr},
        {"platform/files/File.h", "data/Role.h", "points upwards: platform/ may include only"},
        {"tests/world/MapTest.cpp", "run/Player.h", nullptr},
        {"tools/Json.h", "run/Player.h", nullptr},
        {"run/Player.h", "world/Map.h", nullptr},
    };
    size_t upward = 0;
    for (const Case& c : cases) {
        tree.write(c.file,
                   "#pragma once\n// a comment\n  #include \"" + std::string(c.include) + "\"\n");
        upward += c.says != nullptr;
    }
    tree.write("platform/newmodule/Thing.h", "#pragma once\n");
    tree.write("extras/Helper.cpp", "int helper();\n");
    tree.write("build/release/CMakeFiles/Generated.cpp", "#include \"run/Player.h\"\n");

    std::vector<std::string> found = upwardIncludes(tree.path(), rules);
    std::string all = join(found);
    for (const Case& c : cases) {
        std::string at = std::string(c.file) + ":3: #include \"" + c.include + "\"";
        auto line = std::find_if(found.begin(), found.end(),
                                 [&](const std::string& f) { return f.rfind(at, 0) == 0; });
        if (c.says) {
            ASSERT_NE(line, found.end()) << at << "\n" << all;
            EXPECT_NE(line->find(c.says), std::string::npos) << *line;
        } else {
            EXPECT_EQ(line, found.end()) << *line;
        }
    }
    EXPECT_NE(all.find("platform/newmodule/: is in no module group"), std::string::npos) << all;
    EXPECT_NE(all.find("extras/: holds sources but is in no layer"), std::string::npos) << all;
    EXPECT_EQ(all.find("Generated.cpp"), std::string::npos) << all;
    EXPECT_EQ(found.size(), upward + 2) << all;
}

}  // namespace
