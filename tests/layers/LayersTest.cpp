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

// The layers bottom up, what each links, and for a layer with modules its groups bottom up.
// Folders outside the layers (tests, tools, benchmarks, fuzz targets) may include anything.
// SDL's headers belong to the backend, platform's top module group (platform/sdl); the top
// layer, which picks the backend, is the one other folder that may include that group.
struct LayerRules {
    std::vector<std::string> layers;
    std::map<std::string, std::vector<std::set<std::string>>> modules;
    // The layers each layer may include: those it links, and theirs.
    std::map<std::string, std::set<std::string>> reach;
    std::set<std::string> free{"tests", "tools", "bench", "fuzz"};
    // "platform/sdl": the first module of platform's top group.
    std::string backend;

    // "platform: core | files formats | scene < " and "world: < data" a line, as the build
    // writes them.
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
            size_t lt = line.find('<', colon);
            std::set<std::string>& reach = rules.reach[layer];
            reach.insert(layer);
            if (lt != std::string::npos) {
                std::istringstream deps(line.substr(lt + 1));
                for (std::string d; deps >> d;) {
                    const std::set<std::string>& theirs = rules.reach[d];
                    reach.insert(theirs.begin(), theirs.end());
                }
            }
            std::istringstream groups(line.substr(
                colon + 1, lt == std::string::npos ? std::string::npos : lt - colon - 1));
            std::string group;
            while (std::getline(groups, group, '|')) {
                std::istringstream words(group);
                std::set<std::string> members;
                for (std::string w; words >> w;) {
                    members.insert(w);
                }
                if (!members.empty()) {
                    rules.modules[layer].push_back(members);
                    if (rules.layers.size() == 1) {
                        std::istringstream first(group);
                        first >> rules.backend;
                        rules.backend = layer + "/" + rules.backend;
                    }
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

    [[nodiscard]] std::string below(const std::string& layer) const {
        std::string names;
        auto it = reach.find(layer);
        for (const std::string& l : layers) {
            if (it != reach.end() && it->second.count(l)) {
                names += (names.empty() ? "" : ", ") + l + "/";
            }
        }
        return names;
    }

    [[nodiscard]] bool reaches(const std::string& layer, const std::string& other) const {
        auto it = reach.find(layer);
        return it != reach.end() && it->second.count(other) != 0;
    }
};

// "SDL.h", "SDL2/SDL_image.h", "SDL_mixer.h": SDL's own headers.
bool isSdlHeader(const std::string& target) {
    return target.rfind("SDL", 0) == 0;
}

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
                std::string where = rel + ":" + std::to_string(n) + ": #include \"" + target + "\"";
                const std::string& backend = rules.backend;
                bool inBackend = !backend.empty() && rel.rfind(backend + "/", 0) == 0;
                if (isSdlHeader(target) && !inBackend) {
                    found.push_back(where + ": SDL is included only in " + backend + "/");
                    continue;
                }
                if (!backend.empty() && target.rfind(backend + "/", 0) == 0 &&
                    rules.layerIndex(layer) > 0 &&
                    static_cast<size_t>(own) + 1 < rules.layers.size()) {
                    found.push_back(where + ": " + backend + "/ is the backend, which only " +
                                    rules.layers.back() + "/ picks");
                    continue;
                }
                size_t slash = target.find('/');
                if (slash == std::string::npos) {
                    continue;
                }
                std::string top = target.substr(0, slash);
                int theirs = rules.layerIndex(top);
                if (theirs < 0) {
                    if (topFolders.count(top)) {
                        found.push_back(where + ": " + layer + "/ may include only " +
                                        rules.below(layer));
                    }
                    continue;
                }
                if (!rules.reaches(layer, top)) {
                    found.push_back(where + (theirs > own ? " points upwards" : " is not linked") +
                                    ": " + layer + "/ may include only " + rules.below(layer));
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
    LayerRules rules = LayerRules::parse(
        "platform: core | files | scene | sdl headless <\ndata: < platform\nworld: < data\n"
        "run: < world\nhud: < data\napp: < run hud\n");
    // Each file holds one include; the ones marked point upwards, past what their layer links,
    // out of the layers or to SDL outside the backend.
    struct Case {
        const char* file;
        const char* include;
        const char* says;  // null: allowed
    };
    const Case cases[] = {
        {"world/Map.cpp", "run/Player.h", "points upwards: world/ may include only platform/"},
        {"world/Map.h", "world/Camera.h", nullptr},
        {"world/Camera.h", "platform/sdl/Window.h", "platform/sdl/ is the backend"},
        {"data/Role.cpp", "tools/Json.h", "data/ may include only platform/, data/"},
        {"data/Store.cpp", "SDL2/SDL.h", "SDL is included only in platform/sdl/"},
        {"platform/scene/Image.cpp", "SDL_image.h", "SDL is included only in platform/sdl/"},
        {"platform/headless/Pads.cpp", "SDL.h", "SDL is included only in platform/sdl/"},
        {"platform/sdl/Image.cpp", "SDL_image.h", nullptr},
        {"hud/Bar.cpp", "world/Map.h", "is not linked: hud/ may include only platform/, data/"},
        {"hud/Bar.h", "data/Role.h", nullptr},
        {"app/Main.cpp", "platform/sdl/Window.h", nullptr},
        {"app/Run.cpp", "hud/Bar.h", nullptr},
        {"run/Input.cpp", "platform/sdl/Input.h", "platform/sdl/ is the backend"},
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
