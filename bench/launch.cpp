// The game as a whole process: launch to the first frame drawn (headless, drawn offscreen with
// the software renderer and written out, so the figure is a little above the frame itself) of
// what the game starts on, of the main menu and of a run; and the peak memory of a whole run
// with the autoplay.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game with args; its peak resident size in KiB, or -1 when it failed.
long runGame(std::vector<std::string> args) {
    static const fs::path save = fs::temp_directory_path() / "ld-bench-launch";
    args.insert(args.begin(), LD_GAME_PATH);
    args.push_back("--save-dir");
    args.push_back(save.string());
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (rc != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

// Runs the game once an iteration; its peak memory as a counter.
void measure(benchmark::State& state, const std::vector<std::string>& args) {
    long peak = 0;
    for (auto _ : state) {
        peak = runGame(args);
        if (peak < 0) {
            state.SkipWithError("the game did not run");
            return;
        }
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
}

// arg 0: what the game starts on (the splash once it exists), 1: the main menu, 2: a run.
void BM_LaunchToFirstFrame(benchmark::State& state) {
    const fs::path shot = fs::temp_directory_path() / "ld-bench-launch.png";
    std::vector<std::string> args = {"--headless", "--frames", "1", "--screenshot", shot.string()};
    if (state.range(0) == 1) {
        args.push_back("--menu");
    } else if (state.range(0) == 2) {
        args.insert(args.end(), {"--run", "20"});
    }
    measure(state, args);
}
BENCHMARK(BM_LaunchToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The longest level played to its end by the autoplay, and an endless run of five minutes.
void BM_RunPeakMemory(benchmark::State& state) {
    std::vector<std::string> args = {"--headless", "--autoplay",
                                     "--frames",   state.range(0) == 0 ? "6400" : "9600",
                                     "--run",      state.range(0) == 0 ? "20" : "endless"};
    measure(state, args);
}
BENCHMARK(BM_RunPeakMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
