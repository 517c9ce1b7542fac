// How the run frame's cost grows. BM_RunFrameObjects: the run frame (as BM_RunFrame, autoplay
// playing, its thinking not timed) on a map with 100 to 50,000 enemies and items: level 4's
// map laid end to end as often as it takes, its objects shifted along with it, so the objects
// near the runner stay as dense as on level 4 and only the map's total grows. The map is
// written to a throwaway resource folder that stands in for the shipped one. A frame should
// cost the same whatever the total. BM_EndlessRun: one endless run of 10,000 or 50,000 frames;
// the median frame of the run's last tenth against its second (`late_vs_early`) shows whether a
// long run gets slower.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunBench.h"

#include "app/CommandLine.h"
#include "platform/files/FileUtils.h"
#include "run/LogicManager.h"
#include "world/CustomMap.h"

namespace {

using namespace ld;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

constexpr int kBaseLevel = 4;

double micros(Steady::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The median of frame times: on a shared machine the mean carries every preemption.
double median(std::vector<double> us) {
    if (us.empty()) {
        return 0;
    }
    auto mid = us.begin() + static_cast<std::ptrdiff_t>(us.size() / 2);
    std::nth_element(us.begin(), mid, us.end());
    return *mid;
}

// Replaces the value of attribute name="..." in a tag line.
std::string withAttribute(const std::string& line, const std::string& name,
                          const std::string& value) {
    const std::string key = " " + name + "=\"";
    size_t at = line.find(key);
    if (at == std::string::npos) {
        return line;
    }
    size_t from = at + key.size();
    size_t to = line.find('"', from);
    return line.substr(0, from) + value + line.substr(to);
}

double attribute(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=\"";
    size_t at = line.find(key);
    return at == std::string::npos ? 0 : std::stod(line.substr(at + key.size()));
}

// The base map laid end to end until its "enemy" and "item" groups hold `objects` objects
// between them (the last copy partly filled); every copy brings its revival points.
std::string grownMap(const std::string& base, int objects) {
    std::vector<std::string> lines;
    {
        std::istringstream in(base);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
    }
    int width = 0;
    int perCopy = 0;
    std::vector<int> groupSizes;
    int lastCounted = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (width == 0 && lines[i].find("<map ") != std::string::npos) {
            width = static_cast<int>(attribute(lines[i], "width"));
        }
        if (lines[i].find("<objectgroup") != std::string::npos) {
            int n = 0;
            bool counted = lines[i].find("\"enemy\"") != std::string::npos ||
                           lines[i].find("\"item\"") != std::string::npos;
            for (size_t j = i + 1; lines[j].find("</objectgroup>") == std::string::npos; ++j) {
                n += lines[j].find("<object ") != std::string::npos ? 1 : 0;
            }
            perCopy += counted ? n : 0;
            groupSizes.push_back(counted ? n : -1);
            lastCounted = counted ? static_cast<int>(groupSizes.size()) - 1 : lastCounted;
        }
    }
    const int copies = std::max(1, (objects + perCopy - 1) / perCopy);
    const int widthPx = width * CustomMap::kTileSize;
    // Of the last copy, each counted group gives its share of what is still wanted, the last
    // one the rest.
    const int lastWanted = objects - (copies - 1) * perCopy;
    int stillWanted = lastWanted;

    std::ostringstream out;
    int nextId = 1;
    int group = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find("<map ") != std::string::npos || line.find("<layer ") != std::string::npos) {
            out << withAttribute(line, "width", std::to_string(width * copies)) << '\n';
        } else if (line.find("<data encoding=\"csv\">") != std::string::npos) {
            out << line << '\n';
            std::string csv;
            for (++i; lines[i].find("</data>") == std::string::npos; ++i) {
                csv += lines[i];
            }
            std::vector<std::string> tiles;
            std::istringstream cells(csv);
            for (std::string cell; std::getline(cells, cell, ',');) {
                tiles.push_back(cell);
            }
            const int rows = static_cast<int>(tiles.size()) / width;
            for (int r = 0; r < rows; ++r) {
                for (int c = 0; c < copies; ++c) {
                    for (int x = 0; x < width; ++x) {
                        bool last = r == rows - 1 && c == copies - 1 && x == width - 1;
                        out << tiles[static_cast<size_t>(r * width + x)] << (last ? "" : ",");
                    }
                }
                out << '\n';
            }
            out << lines[i] << '\n';
        } else if (line.find("<objectgroup") != std::string::npos) {
            out << line << '\n';
            std::vector<std::vector<std::string>> blocks;
            for (++i; lines[i].find("</objectgroup>") == std::string::npos; ++i) {
                if (lines[i].find("<object ") != std::string::npos) {
                    blocks.emplace_back();
                }
                blocks.back().push_back(lines[i]);
            }
            const int size = groupSizes[static_cast<size_t>(group)];
            int last = static_cast<int>(blocks.size());
            if (size >= 0) {
                last = std::min(size,
                                group == lastCounted ? stillWanted : lastWanted * size / perCopy);
                stillWanted -= last;
            }
            ++group;
            for (int c = 0; c < copies; ++c) {
                int take = c == copies - 1 ? last : static_cast<int>(blocks.size());
                for (int b = 0; b < take; ++b) {
                    for (const std::string& l : blocks[static_cast<size_t>(b)]) {
                        if (l.find("<object ") == std::string::npos) {
                            out << l << '\n';
                            continue;
                        }
                        std::string shifted = withAttribute(l, "id", std::to_string(nextId++));
                        int x = static_cast<int>(attribute(l, "x")) + c * widthPx;
                        out << withAttribute(shifted, "x", std::to_string(x)) << '\n';
                    }
                }
            }
            out << lines[i] << '\n';
        } else {
            out << line << '\n';
        }
    }
    return out.str();
}

// The shipped resources seen through a throwaway folder of links, with the base level's map
// replaced by its grown copy. The game reads from it while it lives.
class GrownResources {
public:
    explicit GrownResources(int objects)
        : m_root(fs::temp_directory_path() / ("ld-bench-grown-" + std::to_string(objects))) {
        FileUtils& files = FileUtils::getInstance();
        const fs::path shipped = files.resourceRoot();
        auto base = files.readFile(CustomMap::mapFileName(kBaseLevel));
        if (!base) {
            return;
        }
        fs::remove_all(m_root);
        fs::create_directories(m_root / "map");
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "map") {
                fs::create_symlink(entry.path(), m_root / entry.path().filename());
            }
        }
        const fs::path grown = m_root / CustomMap::mapFileName(kBaseLevel);
        for (const auto& entry : fs::directory_iterator(shipped / "map")) {
            const fs::path to = m_root / "map" / entry.path().filename();
            if (to != grown) {
                fs::create_symlink(entry.path(), to);
            }
        }
        std::ofstream(grown, std::ios::binary) << grownMap(base.value(), objects);
        files.setResourceRoot(m_root);
        m_ok = true;
    }
    ~GrownResources() {
        FileUtils::getInstance().setResourceRoot({});
        fs::remove_all(m_root);
    }
    GrownResources(const GrownResources&) = delete;
    GrownResources& operator=(const GrownResources&) = delete;

    [[nodiscard]] bool ok() const { return m_ok; }

private:
    fs::path m_root;
    bool m_ok = false;
};

// arg: enemies and items in the map.
void BM_RunFrameObjects(benchmark::State& state) {
    GrownResources resources(static_cast<int>(state.range(0)));
    if (!resources.ok()) {
        state.SkipWithError("the base map cannot be read");
        return;
    }
    RunBench bench(CommandLine::RunRequest{false, kBaseLevel}, "ld-bench-growth");
    if (!bench.ok()) {
        state.SkipWithError("the data tables cannot be read");
        return;
    }
    bench.warmUp(1000);
    double autoplayUs = 0;
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        bench.lapIfAtEnd();
        auto [game, autoplay] = bench.frame();
        state.SetIterationTime(std::chrono::duration<double>(game).count());
        frames.push_back(micros(game));
        autoplayUs += micros(autoplay);
    }
    state.counters["median_us"] = median(frames);
    state.counters["autoplay_us"] = autoplayUs / static_cast<double>(state.iterations());
    if (const LogicManager* world = LogicManager::defineLogicManager) {
        state.counters["objects"] =
            static_cast<double>(world->getEnemies().size() + world->getItems().size());
        state.counters["laps"] = bench.laps();
    }
}
BENCHMARK(BM_RunFrameObjects)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(6000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// arg: frames of the run.
void BM_EndlessRun(benchmark::State& state) {
    RunBench bench(CommandLine::RunRequest{true, 0}, "ld-bench-endless");
    if (!bench.ok()) {
        state.SkipWithError("the data tables cannot be read");
        return;
    }
    std::vector<double> frames;
    frames.reserve(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto [game, autoplay] = bench.frame();
        state.SetIterationTime(std::chrono::duration<double>(game).count());
        frames.push_back(micros(game));
    }
    // The first tenth warms up (first plays of every effect), so the second one is early.
    const auto tenth = static_cast<std::ptrdiff_t>(frames.size() / 10);
    double early = median({frames.begin() + tenth, frames.begin() + 2 * tenth});
    double late = median({frames.end() - tenth, frames.end()});
    state.counters["median_us"] = median(frames);
    state.counters["late_vs_early"] = early > 0 ? late / early : 0;
    if (const LogicManager* world = LogicManager::defineLogicManager) {
        state.counters["maps_shown"] = world->getMapsShown();
    }
}
BENCHMARK(BM_EndlessRun)
    ->Arg(10000)
    ->Iterations(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EndlessRun)
    ->Arg(50000)
    ->Iterations(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
