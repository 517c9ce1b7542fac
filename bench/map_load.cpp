#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/formats/TmxMap.h"
#include "platform/tilemap/TMXTiledMap.h"

// A level-sized map: 400 x 20 tiles of 24 px, layers "map" and "map2", groups "enemy",
// "item" and "revive", one embedded and one external tileset with "key" properties.
namespace {

constexpr int kW = 400;
constexpr int kH = 20;

std::vector<uint32_t> terrain() {
    std::vector<uint32_t> ids(kW * kH, 0);
    for (int c = 0; c < kW; ++c) {
        bool gap = c % 37 > 33;
        for (int r = 17; r < kH && !gap; ++r) {
            ids[r * kW + c] = r == 17 ? 1 + c % 3 : 4;
        }
    }
    return ids;
}

std::vector<uint32_t> platforms() {
    std::vector<uint32_t> ids(kW * kH, 0);
    for (int c = 10; c < kW; c += 20) {
        for (int k = 0; k < 6; ++k) {
            ids[9 * kW + c + k] = 17;
            ids[10 * kW + c + k] = 18;
        }
    }
    return ids;
}

std::string base64(const std::string& in) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        uint32_t v = uint8_t(in[i]) << 16 | uint8_t(in[i + 1]) << 8 | uint8_t(in[i + 2]);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
    }
    if (i + 1 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16;
        out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        uint32_t v = uint8_t(in[i]) << 16 | uint8_t(in[i + 1]) << 8;
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
    }
    return out;
}

std::string data(const std::vector<uint32_t>& ids, bool zlib) {
    if (!zlib) {
        std::string s = "  <data encoding=\"csv\">\n";
        for (int r = 0; r < kH; ++r) {
            for (int c = 0; c < kW; ++c) {
                s += std::to_string(ids[r * kW + c]);
                s += (c + 1 < kW || r + 1 < kH) ? "," : "";
            }
            s += "\n";
        }
        return s + "</data>\n";
    }
    std::string raw(ids.size() * 4, '\0');
    for (size_t i = 0; i < ids.size(); ++i) {
        for (int b = 0; b < 4; ++b) {
            raw[i * 4 + b] = static_cast<char>((ids[i] >> (8 * b)) & 0xFF);
        }
    }
    uLongf len = compressBound(raw.size());
    std::string packed(len, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &len,
             reinterpret_cast<const Bytef*>(raw.data()), raw.size());
    packed.resize(len);
    return "  <data encoding=\"base64\" compression=\"zlib\">\n   " + base64(packed) +
           "\n  </data>\n";
}

std::string objects(const char* group, int count, int step, bool tiles) {
    std::string s = " <objectgroup name=\"" + std::string(group) + "\">\n";
    for (int i = 0; i < count; ++i) {
        std::string x = std::to_string(96 + i * step);
        s += tiles ? "  <object id=\"" + std::to_string(i + 1) + "\" gid=\"" +
                         std::to_string(17 + i % 2) + "\" x=\"" + x +
                         "\" y=\"360\" width=\"24\" height=\"24\">\n"
                   : "  <object id=\"" + std::to_string(i + 1) + "\" x=\"" + x +
                         "\" y=\"336\" width=\"48\" height=\"72\">\n";
        s += "   <properties>\n    <property name=\"id\" type=\"int\" value=\"" +
             std::to_string(1 + i % 13) + "\"/>\n   </properties>\n  </object>\n";
    }
    return s + " </objectgroup>\n";
}

std::string mapText(bool zlib) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" tiledversion=\"1.8.2\" "
        "orientation=\"orthogonal\" renderorder=\"right-down\" width=\"400\" height=\"20\" "
        "tilewidth=\"24\" tileheight=\"24\" infinite=\"0\" nextlayerid=\"6\" "
        "nextobjectid=\"1\">\n <tileset firstgid=\"1\" name=\"ground\" tilewidth=\"24\" "
        "tileheight=\"24\" tilecount=\"16\" columns=\"4\">\n  <image source=\"ground.png\" "
        "width=\"96\" height=\"96\"/>\n";
    for (int t = 0; t < 16; ++t) {
        s += "  <tile id=\"" + std::to_string(t) +
             "\">\n   <properties>\n    <property name=\"key\" type=\"int\" value=\"" +
             std::to_string(1 + t % 2) + "\"/>\n   </properties>\n  </tile>\n";
    }
    s += " </tileset>\n <tileset firstgid=\"17\" source=\"sky.tsx\"/>\n";
    s += " <layer id=\"1\" name=\"map\" width=\"400\" height=\"20\">\n" + data(terrain(), zlib) +
         " </layer>\n";
    s += " <layer id=\"2\" name=\"map2\" width=\"400\" height=\"20\">\n" + data(platforms(), zlib) +
         " </layer>\n";
    s += objects("enemy", 60, 150, false) + objects("item", 150, 60, true) +
         objects("revive", 12, 800, false);
    return s + "</map>\n";
}

const char* kSky =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tileset version=\"1.8\" tiledversion=\"1.8.2\" "
    "name=\"sky\" tilewidth=\"24\" tileheight=\"24\" tilecount=\"4\" columns=\"2\">\n <image "
    "source=\"sky.png\" width=\"48\" height=\"48\"/>\n <tile id=\"0\">\n  <properties>\n   "
    "<property name=\"key\" type=\"int\" value=\"10\"/>\n  </properties>\n </tile>\n</tileset>\n";

struct Files {
    std::filesystem::path dir;
    std::string csv;
    std::string zlib;

    Files() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ld-bench-map-XXXXXX");
        dir = mkdtemp(pattern.data());
        csv = write("level-csv.tmx", mapText(false));
        zlib = write("level-zlib.tmx", mapText(true));
        write("sky.tsx", kSky);
    }
    ~Files() { std::filesystem::remove_all(dir); }
    std::string write(const char* name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

const Files& files() {
    static Files f;
    return f;
}

const std::string& pathFor(const benchmark::State& state) {
    return state.range(0) ? files().zlib : files().csv;
}

void BM_ParseMap(benchmark::State& state) {
    const std::string& path = pathFor(state);
    for (auto _ : state) {
        ld::Result<ld::TmxMapInfo> map = ld::TmxParser::loadFile(path);
        if (!map) {
            state.SkipWithError(map.error().text().c_str());
            break;
        }
        benchmark::DoNotOptimize(map->layers.size());
    }
    state.SetLabel(state.range(0) ? "base64+zlib" : "csv");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_ParseMap)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What a new map costs the game: load it as a node, then hide every platform tile.
void BM_CreateMapAndHidePlatforms(benchmark::State& state) {
    const std::string& path = pathFor(state);
    for (auto _ : state) {
        ld::RefPtr<ld::TMXTiledMap> map = ld::TMXTiledMap::create(path);
        if (!map) {
            state.SkipWithError("map did not load");
            break;
        }
        ld::TMXLayer* sky = map->getLayer("map2");
        for (int r = 0; r < kH; ++r) {
            for (int c = 0; c < kW; ++c) {
                if (ld::Node* t = sky->getTileAt(c, r)) {
                    t->setVisible(false);
                }
            }
        }
        benchmark::DoNotOptimize(map.get());
    }
    state.SetLabel(state.range(0) ? "base64+zlib" : "csv");
}
BENCHMARK(BM_CreateMapAndHidePlatforms)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The drawing's per-frame walk over one screen of a layer (34 columns).
void BM_WalkShownTiles(benchmark::State& state) {
    ld::RefPtr<ld::TMXTiledMap> map = ld::TMXTiledMap::create(files().csv);
    ld::TMXLayer* ground = map->getLayer("map");
    int first = 0;
    for (auto _ : state) {
        uint32_t sum = 0;
        ground->forEachShownTile(first, 0, first + 34, kH,
                                 [&](int, int, uint32_t gid, uint32_t) { sum += gid; });
        benchmark::DoNotOptimize(sum);
        first = (first + 8) % (kW - 34);
    }
}
BENCHMARK(BM_WalkShownTiles);

}  // namespace
