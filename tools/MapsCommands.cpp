#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/AssetStep.h"
#include "tools/Command.h"
#include "tools/MapsCheck.h"
#include "tools/MapsRunner.h"
#include "tools/MapsSource.h"
#include "tools/MapsTmxRead.h"
#include "tools/MapsTmxWriter.h"

namespace tool {

namespace fs = std::filesystem;

namespace {

std::string paddedName(int id) {
    char name[32];
    std::snprintf(name, sizeof name, "%05d.tmx", id);
    return name;
}

ld::Result<MapsModel> loadSource(const std::string& path, const MapsKit& kit) {
    std::string text;
    if (!readFile(path, text)) {
        return ld::LoadError{path, 0, "cannot read the file"};
    }
    return parseMapSource(text, path, kit);
}

int buildMaps(const std::string& sourceDir, const std::string& outDir) {
    auto kit = loadMapsKit(sourceDir);
    if (!kit) {
        std::fprintf(stderr, "%s\n", kit.error().text().c_str());
        return 1;
    }
    std::vector<std::string> sources;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(sourceDir, ec)) {
        if (entry.path().extension() == ".map") {
            sources.push_back(entry.path().string());
        }
    }
    if (ec || sources.empty()) {
        std::fprintf(stderr, "%s: no .map sources\n", sourceDir.c_str());
        return 1;
    }
    std::sort(sources.begin(), sources.end());
    std::vector<MapsModel> maps;
    int refused = 0;
    for (const std::string& path : sources) {
        auto map = loadSource(path, kit.value());
        if (!map) {
            std::fprintf(stderr, "%s\n", map.error().text().c_str());
            return 1;
        }
        for (const MapsRefusal& r : checkMap(map.value())) {
            std::fprintf(stderr, "%s\n", formatRefusal(map.value(), r).c_str());
            ++refused;
        }
        maps.push_back(std::move(map.value()));
    }
    if (refused > 0) {
        std::fprintf(stderr, "maps build: %d refusal(s), nothing written\n", refused);
        return 1;
    }
    fs::create_directories(outDir, ec);
    for (const MapsModel& map : maps) {
        std::string out = outDir + "/" + paddedName(map.id);
        std::ofstream file(out, std::ios::binary);
        file << writeTmx(map, kit.value().tileset);
        if (!file) {
            std::fprintf(stderr, "%s: cannot write the file\n", out.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "maps build: %zu maps written to %s\n", maps.size(), outDir.c_str());
    return 0;
}

// lantern-tool maps build [--source DIR] [--out DIR]
int buildCommand(const std::vector<std::string>& args) {
    std::string source = LD_SOURCE_ROOT "/assets/maps";
    std::string out = LD_SOURCE_ROOT "/Resources/map";
    for (size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--source" || args[i] == "--out") && i + 1 < args.size()) {
            (args[i] == "--source" ? source : out) = args[i + 1];
            ++i;
        } else {
            std::fprintf(stderr, "maps build: unexpected argument '%s'\n", args[i].c_str());
            return 2;
        }
    }
    return buildMaps(source, out);
}

ld::Result<MapsModel> loadForCheck(const std::string& path, const std::string& kitDir) {
    if (fs::path(path).extension() == ".map") {
        std::string dir = kitDir;
        if (dir.empty()) {
            fs::path own = fs::path(path).parent_path();
            dir = fs::exists(own / "legend.txt") ? own.string()
                                                 : std::string(LD_SOURCE_ROOT "/assets/maps");
        }
        auto kit = loadMapsKit(dir);
        if (!kit) {
            return kit.error();
        }
        return loadSource(path, kit.value());
    }
    return readTmxModel(path);
}

// lantern-tool map check [--legend DIR] FILE...
int checkCommand(const std::vector<std::string>& args) {
    std::string kitDir;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--legend" && i + 1 < args.size()) {
            kitDir = args[++i];
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: lantern-tool map check [--legend DIR] FILE...\n");
        return 2;
    }
    int bad = 0;
    for (const std::string& path : files) {
        auto map = loadForCheck(path, kitDir);
        if (!map) {
            std::fprintf(stderr, "%s\n", map.error().text().c_str());
            ++bad;
            continue;
        }
        auto refusals = checkMap(map.value());
        for (const MapsRefusal& r : refusals) {
            std::fprintf(stderr, "%s\n", formatRefusal(map.value(), r).c_str());
        }
        bad += refusals.empty() ? 0 : 1;
    }
    return bad == 0 ? 0 : 1;
}

ld::Result<MapsModel> loadForCheck(const std::string& path, const std::string& kitDir);

// lantern-tool map reach: what the checker takes role 1 to clear, derived from its jumps.
int reachCommand(const std::vector<std::string>&) {
    const MapsReach& r = reach();
    std::printf("{\"gapColumns\": %d, \"wallTiles\": %d}\n", r.gapColumns, r.wallTiles);
    return 0;
}

const Registration kReach{{"map", "reach", "",
                           "print the widest gap and highest wall role 1 clears with two jumps",
                           reachCommand}};

// lantern-tool map stats FILE...: what each map offers the level targets, one line a map.
int statsCommand(const std::vector<std::string>& args) {
    std::printf(
        "map\tcolumns\tscreens\tdistance\tkind1\tkind2\tkind3\tkind4\tkind5\telites\t"
        "enemies\tredpackets\tscore\tsmallscore\tother_items\trevive\n");
    for (const std::string& path : args) {
        auto map = loadForCheck(path, "");
        if (!map) {
            std::fprintf(stderr, "%s\n", map.error().text().c_str());
            return 1;
        }
        const MapsModel& m = map.value();
        int kinds[6] = {};
        int items[14] = {};
        int other = 0;
        for (const auto& [group, list] : m.groups) {
            for (const MapsObject& o : list) {
                int kind = o.id > 10 ? o.id - 10 : o.id;
                if (group == "enemy" && kind >= 1 && kind <= 5) {
                    ++kinds[kind];
                } else if (group == "item" && (o.id == 4 || o.id == 6 || o.id == 13)) {
                    ++items[o.id];
                } else if (group == "item") {
                    ++other;
                }
            }
        }
        int px = m.width * m.tileWidth;
        // A distance point every 48 px from the start to where a campaign run ends.
        int distance = std::max(0, (px - 24 - 144) / 48);
        size_t revive = m.hasGroup("revive") ? m.groups.at("revive").size() : 0;
        std::printf("%d\t%d\t%.1f\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%zu\n", m.id,
                    m.width, px / 800.0, distance, kinds[1], kinds[2], kinds[3], kinds[4], kinds[5],
                    kinds[3] + kinds[4], kinds[1] + kinds[2] + kinds[3] + kinds[4] + kinds[5],
                    items[4], items[6], items[13], other, revive);
    }
    return 0;
}

const Registration kStats{
    {"map", "stats", "FILE...",
     "count per map its length, enemies by kind, elites, red packets and items", statsCommand}};

const Registration kMapsBuild{{"maps", "build", "[--source DIR] [--out DIR]",
                               "build Resources/map/*.tmx from the map sources in assets/maps",
                               buildCommand}};

const Registration kMapCheck{
    {"map", "check", "[--legend DIR] FILE...",
     "check built maps (.tmx) or map sources (.map) against the game's rules", checkCommand}};

const AssetStepRegistration kMapsStep{{"maps", "the tile maps from assets/maps",
                                       [](const std::string& sourceRoot, const std::string& out) {
                                           return buildMaps(sourceRoot + "/assets/maps",
                                                            out + "/map");
                                       }}};

}  // namespace
}  // namespace tool
