// lantern-tool soak: one long endless run with the autoplay (offers taken, so it plays on), its
// resident memory read once a game-minute from outside, its log read for sanitizer reports.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/ChildProcess.h"
#include "tools/Command.h"
#include "tools/PlaytestRun.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

const char* const kSoakUsage =
    "[--frames N] [--baseline MINUTE] [--max-growth PERCENT] [--joins N] [--seed S] "
    "[--game PATH]";

bool soakInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool isSanitizerReport(const std::string& line) {
    return line.find("ERROR: AddressSanitizer") != std::string::npos ||
           line.find("ERROR: LeakSanitizer") != std::string::npos ||
           line.find("runtime error:") != std::string::npos;
}

double mib(long kib) {
    return static_cast<double>(kib) / 1024.0;
}

int soakCommand(const std::vector<std::string>& args) {
    int frames = 115200;
    int baseline = 10;
    int maxGrowth = 5;
    int joins = 0;
    int seed = 1;
    std::string game;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        int* target = a == "--frames"       ? &frames
                      : a == "--baseline"   ? &baseline
                      : a == "--max-growth" ? &maxGrowth
                      : a == "--joins"      ? &joins
                      : a == "--seed"       ? &seed
                                            : nullptr;
        if (target && i + 1 < args.size() && soakInt(args[i + 1], *target) && *target >= 0) {
            ++i;
        } else if (a == "--game" && i + 1 < args.size()) {
            game = args[++i];
        } else {
            std::fprintf(stderr,
                         "lantern-tool soak: bad argument \"%s\"\nusage: lantern-tool soak %s\n",
                         a.c_str(), kSoakUsage);
            return 2;
        }
    }
    fs::path exe = gamePath(game);
    fs::path dir = freshFolder("ld-soak");
    ChildProcess child;
    std::vector<std::string> argv = autoplayRun(exe, "endless", frames, seed, dir / "save");
    if (!child.start(argv, {}, {}, true)) {
        std::fprintf(stderr, "lantern-tool soak: cannot start %s\n", exe.c_str());
        return 2;
    }
    PlaytestRun run;
    std::vector<std::pair<int, long>> samples;  // game-minute, resident KiB
    std::vector<std::string> reports;
    std::string line;
    while (child.readLine(line)) {
        run.read(line);
        if (isSanitizerReport(line) && reports.size() < 5) {
            reports.push_back(line);
        }
        if (line.rfind("autoplay: minute=", 0) == 0) {
            int minute = std::atoi(line.c_str() + 17);
            long kib = ChildProcess::residentKiB(child.pid());
            samples.push_back({minute, kib});
            std::printf("minute %3d: resident %6.1f MiB, %d maps shown, %zu deaths\n", minute,
                        mib(kib), run.maps, run.deaths.size());
            std::fflush(stdout);
        }
    }
    int code = child.wait();
    std::error_code ec;
    fs::remove_all(dir, ec);

    bool ok = code == 0 && reports.empty() && !run.stuck && run.maps >= joins;
    long base = 0;
    long last = samples.empty() ? 0 : samples.back().second;
    for (const auto& [minute, kib] : samples) {
        base = minute == baseline ? kib : base;
    }
    double growth =
        base > 0 ? 100.0 * static_cast<double>(last - base) / static_cast<double>(base) : 0.0;
    if (base > 0 && growth > maxGrowth) {
        ok = false;
    }
    std::printf("soak: %d frames, exit %d, peak %.1f MiB", frames, code, mib(child.peakKiB()));
    if (base > 0) {
        std::printf(", resident at minute %d %.1f MiB, at minute %d %.1f MiB (%+.1f %%)", baseline,
                    mib(base), samples.back().first, mib(last), growth);
    }
    std::printf(", %d maps shown, %zu deaths (revived)%s: %s\n", run.maps, run.deaths.size(),
                run.stuck ? ", the runner got stuck" : "", ok ? "ok" : "FAILED");
    for (const std::string& r : reports) {
        std::printf("  %s\n", r.c_str());
    }
    if (run.maps < joins) {
        std::printf("  expected at least %d map changes\n", joins);
    }
    return ok ? 0 : 1;
}

const Registration kSoak{
    {"soak", "", kSoakUsage,
     "one endless run with the autoplay (offers taken) for N frames (default 115200, an hour of "
     "game time): resident memory each game-minute, peak memory, sanitizer reports; exit 1 on a "
     "report, a crash, a stuck runner, fewer map changes than --joins, or memory grown more than "
     "--max-growth percent (default 5) from the --baseline minute (default 10) to the end",
     soakCommand}};

}  // namespace
}  // namespace tool
