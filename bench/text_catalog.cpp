// The catalog on the paths a frame takes: looking a text up (found, and not found as a
// formatted number is not) and formatting the HUD's distance through it; and reading the
// English catalog as a launch in English does. "allocs" is per iteration and should be 0.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "AllocationCount.h"
#include "platform/files/FileUtils.h"
#include "platform/text/Catalog.h"
#include "platform/text/PoFile.h"

namespace {

void useEnglish() {
    ld::FileUtils::getInstance().setResourceRoot(LD_SOURCE_RESOURCES);
    if (auto problem = ld::Catalog::getInstance().setLanguage("en")) {
        std::fprintf(stderr, "%s\n", problem->text().c_str());
        std::abort();
    }
}

void BM_TranslateFoundAndMissed(benchmark::State& state) {
    useEnglish();
    const long long before = benchAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ld::tr("点击跳跃按钮让角色进行跳跃来躲避场景上的怪物与障碍"));
        benchmark::DoNotOptimize(ld::tr("Distance 1234 m"));
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchAllocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TranslateFoundAndMissed);

void BM_HudDistanceText(benchmark::State& state) {
    useEnglish();
    char text[48];
    int metres = 0;
    const long long before = benchAllocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ld::trFormatInto(text, "距离 %d 米", ++metres));
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(benchAllocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HudDistanceText);

void BM_ReadEnglishCatalog(benchmark::State& state) {
    ld::FileUtils::getInstance().setResourceRoot(LD_SOURCE_RESOURCES);
    for (auto _ : state) {
        auto r = ld::PoFile::readResource("po/en.po");
        if (!r.ok()) {
            state.SkipWithError(r.error().text().c_str());
            break;
        }
        benchmark::DoNotOptimize(r.value().size());
    }
}
BENCHMARK(BM_ReadEnglishCatalog)->Unit(benchmark::kMicrosecond);

}  // namespace
