// Loading the nine data tables and a sprite atlas, the way the splash and the loading scene
// do. The files are generated: plausible sizes and column sets of the game's tables.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/TableFormat.h"
#include "data/TableReader.h"
#include "platform/files/FileUtils.h"
#include "platform/formats/PropertyList.h"
#include "platform/sprite/SpriteAtlas.h"
#include "platform/sprite/SpriteFrameCache.h"
#include "platform/sprite/TextureCache.h"

namespace {

struct Table {
    const char* file;
    int rows;
    std::vector<const char*> ints;
    std::vector<const char*> strings;
};

const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        {"config/skill.plist", 8, {"id", "type", "harm", "interval", "speed"}, {}},
        {"config/level.plist",
         20,
         {"id", "star", "targetType", "targetCount", "targetType2", "targetCount2", "targetType3",
          "targetCount3", "awradType", "awardCount"},
         {"desc"}},
        {"config/selectLevel.plist", 20, {"id", "x", "y", "order"}, {}},
        {"config/role.plist",
         3,
         {"id", "hp", "baseAttack", "expertAttack", "name", "priceType", "price"},
         {"attackDesc"}},
        {"config/rolelevel.plist",
         300,
         {"id", "redBagAdd", "sprintTimeAdd", "scoreAdd", "expendType", "expendCount"},
         {}},
        {"config/quest.plist",
         40,
         {"id", "targetType", "targetCount", "awardType", "awardCount"},
         {"desc"}},
        {"config/shopItem.plist", 10, {"index", "id", "count", "priceType", "price"}, {"desc"}},
        {"config/loginGiftBag.plist",
         7,
         {"id", "awardType1", "awardCount1", "awardType2", "awardCount2", "awardType3",
          "awardCount3", "consumeType", "consumeCount", "icon"},
         {"desc"}},
        {"config/property.plist",
         3,
         {"index", "itemId", "itemCount", "priceType", "price"},
         {"itemName"}},
    };
    return all;
}

// Written the way Xcode and plistlib lay plists out: one element per line, tab indents.
std::string tablePlist(const Table& t) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
        "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
        "version=\"1.0\">\n<dict>\n\t<key>configList</key>\n\t<array>\n";
    for (int r = 1; r <= t.rows; ++r) {
        s += "\t\t<dict>\n";
        int c = 0;
        for (const char* col : t.ints) {
            // Masked values are large; some writers store them as strings.
            unsigned masked = static_cast<unsigned>(r * 131 + c * 7) ^ 0x5A17C3E9u;
            s += std::string("\t\t\t<key>") + col + "</key>\n";
            s += (c++ % 3 == 2) ? "\t\t\t<string>" + std::to_string(masked) + "</string>\n"
                                : "\t\t\t<integer>" + std::to_string(masked) + "</integer>\n";
        }
        for (const char* col : t.strings) {
            s += std::string("\t\t\t<key>") + col + "</key>\n\t\t\t<string>第" + std::to_string(r) +
                 "关：跑过 " + std::to_string(r * 500) + " 米，收集红包 &amp; 击败敌人</string>\n";
        }
        s += "\t\t</dict>\n";
    }
    return s + "\t</array>\n</dict>\n</plist>\n";
}

std::string atlasPlist(int frames, int side, int cell) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
        "\t<key>frames</key>\n\t<dict>\n";
    int perRow = side / cell;
    for (int i = 0; i < frames; ++i) {
        int x = (i % perRow) * cell, y = (i / perRow) * cell;
        bool rotated = i % 3 == 0;
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "\t\t<key>effect_%03d.png</key>\n\t\t<dict>\n"
                      "\t\t\t<key>aliases</key>\n\t\t\t<array/>\n"
                      "\t\t\t<key>spriteOffset</key>\n\t\t\t<string>{%d,%d}</string>\n"
                      "\t\t\t<key>spriteSize</key>\n\t\t\t<string>{%d,%d}</string>\n"
                      "\t\t\t<key>spriteSourceSize</key>\n\t\t\t<string>{%d,%d}</string>\n"
                      "\t\t\t<key>textureRect</key>\n\t\t\t<string>{{%d,%d},{%d,%d}}</string>\n"
                      "\t\t\t<key>textureRotated</key>\n\t\t\t<%s/>\n\t\t</dict>\n",
                      i, i % 5 - 2, 2 - i % 3, cell - 4, cell - 2, cell, cell, x + 1, y + 1,
                      cell - 4, cell - 2, rotated ? "true" : "false");
        s += buf;
    }
    return s +
           "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n"
           "\t\t<integer>3</integer>\n\t\t<key>realTextureFileName</key>\n"
           "\t\t<string>effects.png</string>\n\t\t<key>textureFileName</key>\n"
           "\t\t<string>effects.png</string>\n\t</dict>\n</dict>\n</plist>\n";
}

void chunk(std::string& out, const char* kind, const std::string& data) {
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) {
            out += static_cast<char>((v >> s) & 0xff);
        }
    };
    be32(static_cast<uint32_t>(data.size()));
    std::string body = std::string(kind) + data;
    out += body;
    be32(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A side × side RGBA picture with some structure, so that it compresses like art does.
std::string png(int side) {
    std::string raw;
    for (int y = 0; y < side; ++y) {
        raw += '\0';
        for (int x = 0; x < side; ++x) {
            raw += static_cast<char>(x * 7);
            raw += static_cast<char>(y * 5);
            raw += static_cast<char>((x ^ y) & 0xff);
            raw += static_cast<char>(((x / 32 + y / 32) % 2) ? 255 : 0);
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);
    std::string ihdr;
    for (int v : {side, side}) {
        for (int s = 24; s >= 0; s -= 8) {
            ihdr += static_cast<char>((v >> s) & 0xff);
        }
    }
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return out;
}

// The generated resource root, made once per process.
struct Root {
    std::filesystem::path dir;
    size_t tableBytes = 0;
    size_t atlasBytes = 0;

    Root() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lantern-dash-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        dir = pattern;
        std::filesystem::create_directories(dir / "config");
        std::filesystem::create_directories(dir / "atlas");
        for (const Table& t : tables()) {
            tableBytes += write(t.file, tablePlist(t));
        }
        atlasBytes = write("atlas/effects.plist", atlasPlist(256, 1024, 64));
        write("atlas/effects.png", png(1024));
        ld::FileUtils::getInstance().setResourceRoot(dir);
    }
    ~Root() { std::filesystem::remove_all(dir); }

    size_t write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
        return text.size();
    }
};

Root& root() {
    static Root r;
    return r;
}

void BM_LoadNineTables(benchmark::State& state) {
    root();
    size_t rows = 0;
    for (auto _ : state) {
        for (const Table& t : tables()) {
            auto plist = ld::PropertyList::readResource(t.file);
            if (!plist.ok()) {
                state.SkipWithError(plist.error().text().c_str());
                return;
            }
            rows += plist.value()["configList"].asArray().size();
            benchmark::DoNotOptimize(plist);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * root().tableBytes));
    state.counters["rows"] = static_cast<double>(rows / state.iterations());
    state.counters["fileKB"] = static_cast<double>(root().tableBytes) / 1024.0;
}
BENCHMARK(BM_LoadNineTables)->Unit(benchmark::kMillisecond);

// The same files through the game's table reader: the parse with each value's line kept, and
// every cell checked against its table's schema.
void BM_ReadNineTablesAsTheGameDoes(benchmark::State& state) {
    root();
    size_t rows = 0;
    for (auto _ : state) {
        for (const TableFormat::TableSchema& schema : TableFormat::kTables) {
            auto table = TableReader::readResource(schema);
            if (!table) {
                state.SkipWithError(table.error().text().c_str());
                return;
            }
            rows += table->rows.size();
            benchmark::DoNotOptimize(table);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * root().tableBytes));
    state.counters["rows"] = static_cast<double>(rows / state.iterations());
}
BENCHMARK(BM_ReadNineTablesAsTheGameDoes)->Unit(benchmark::kMillisecond);

// The parse alone, from bytes already in memory.
void BM_ParseRoleLevelTable(benchmark::State& state) {
    std::string text = tablePlist(tables()[4]);
    for (auto _ : state) {
        auto plist = ld::PropertyList::parse(text, "config/rolelevel.plist");
        benchmark::DoNotOptimize(plist);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseRoleLevelTable)->Unit(benchmark::kMicrosecond);

void BM_ParseAtlas256Frames(benchmark::State& state) {
    std::string text = atlasPlist(256, 1024, 64);
    for (auto _ : state) {
        auto atlas = ld::SpriteAtlas::parse(text, "atlas/effects.plist");
        if (!atlas.ok()) {
            state.SkipWithError(atlas.error().text().c_str());
            return;
        }
        benchmark::DoNotOptimize(atlas);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAtlas256Frames)->Unit(benchmark::kMicrosecond);

// What the loading scene pays per atlas: plist, 1024 × 1024 PNG decode and 256 frames.
void BM_LoadAtlasWithTexture(benchmark::State& state) {
    root();
    auto& frames = ld::SpriteFrameCache::getInstance();
    auto& textures = ld::TextureCache::getInstance();
    for (auto _ : state) {
        if (!frames.addSpriteFramesWithFile("atlas/effects.plist")) {
            state.SkipWithError("atlas did not load");
            return;
        }
        state.PauseTiming();
        frames.removeSpriteFrames();
        textures.removeAllTextures();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAtlasWithTexture)->Unit(benchmark::kMillisecond);

}  // namespace
