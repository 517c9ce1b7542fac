// What recording a run costs: the time a frame's recording takes (its input and clock step
// kept, a chunk appended to the file every 32 frames) and the bytes a minute of play takes,
// for a headless run, a steady window's clock and a busy machine's recorded under Xvfb, each
// with a player's presses; and what
// the track beside the replay costs a frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "BenchRun.h"

#include "run/LocalPlayer.h"
#include "run/replay/Ghost.h"
#include "run/replay/Replay.h"

namespace {

// A press every half second and a touch on a control now and then, as a player plays.
std::vector<ld::InputEvent> inputOf(int frame) {
    std::vector<ld::InputEvent> in;
    if (frame % 16 == 0) {
        in.push_back({ld::InputEvent::Kind::KeyDown, 0, {}, "space"});
    } else if (frame % 16 == 1) {
        in.push_back({ld::InputEvent::Kind::KeyUp, 0, {}, "space"});
    } else if (frame % 48 == 7) {
        in.push_back({ld::InputEvent::Kind::TouchDown, 3, {712.5f, 90.25f}, {}});
    } else if (frame % 48 == 9) {
        in.push_back({ld::InputEvent::Kind::TouchUp, 3, {712.5f, 90.25f}, {}});
    }
    return in;
}

enum Clock { kHeadless = 0, kSteadyWindow = 1, kBusyWindow = 2 };

// A window's clock as recorded under Xvfb with the machine's 15 cores compiling: 69 s of the
// endless mode stepping 25 to 37 ms, a stall of 50.
const std::vector<int>& busyWindowSteps() {
    static const std::vector<int> steps = [] {
        std::vector<int> out;
        auto r = Replay::load(LD_TEST_FIXTURES "/replay/window-under-xvfb-v1.ldreplay");
        if (r) {
            for (const Replay::Frame& f : r->frames) {
                out.push_back(f.clockStep);
            }
        }
        return out;
    }();
    return steps;
}

int stepOf(int frame, Clock clock) {
    // Headless: 31.25 ms a frame in whole milliseconds. A steady window's: 31 or 32 as the
    // pacer meets its deadlines, a frame late by a millisecond now and then and on time after
    // it, a stall of 60 ms every five seconds and the frames after it in time again.
    int cadence = frame % 4 == 3 ? 32 : 31;
    if (clock == kHeadless) {
        return cadence;
    }
    if (clock == kBusyWindow) {
        const std::vector<int>& steps = busyWindowSteps();
        return steps.empty() ? cadence : steps[static_cast<size_t>(frame) % steps.size()];
    }
    if (frame % 160 == 80) {
        return 60;
    }
    if (frame % 160 == 81) {
        return cadence - 29;
    }
    int late = (frame * 7919) % 11 == 0 ? 1 : 0;
    int lateBefore = ((frame - 1) * 7919) % 11 == 0 ? 1 : 0;
    return cadence + late - lateBefore;
}

void BM_RecordFrame(benchmark::State& state) {
    if (busyWindowSteps().empty()) {
        state.SkipWithError("the Xvfb recording cannot be read");
        return;
    }
    std::vector<std::vector<ld::InputEvent>> input;
    for (int f = 0; f < 1920; ++f) {
        input.push_back(inputOf(f));
    }
    FILE* out = std::fopen("/dev/null", "wb");
    ReplayChunks chunks;
    int frame = 0;
    for (auto _ : state) {
        const std::vector<ld::InputEvent>& in = input[static_cast<size_t>(frame % 1920)];
        if (chunks.add(stepOf(frame, kBusyWindow), in)) {
            const std::string& bytes = chunks.flush();
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fflush(out);
        }
        ++frame;
    }
    std::fclose(out);
}
BENCHMARK(BM_RecordFrame);

// A minute of play with a player's input, and of its clock steps alone.
void BM_BytesAMinute(benchmark::State& state) {
    const auto clock = static_cast<Clock>(state.range(0));
    if (clock == kBusyWindow && busyWindowSteps().empty()) {
        state.SkipWithError("the Xvfb recording cannot be read");
        return;
    }
    size_t bytes = 0;
    size_t steps = 0;
    for (auto _ : state) {
        Replay r;
        Replay bare;
        for (int f = 0; f < 1920; ++f) {
            r.frames.push_back({stepOf(f, clock), inputOf(f)});
            bare.frames.push_back({stepOf(f, clock), {}});
        }
        bytes = r.encode().size() - r.header().size();
        steps = bare.encode().size() - bare.header().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_a_minute"] = static_cast<double>(bytes);
    state.counters["clock_bytes_a_minute"] = static_cast<double>(steps);
    state.SetLabel(clock == kHeadless       ? "headless"
                   : clock == kSteadyWindow ? "a steady window's clock"
                                            : "a busy window's clock, recorded under Xvfb");
}
BENCHMARK(BM_BytesAMinute)->Arg(kHeadless)->Arg(kSteadyWindow)->Arg(kBusyWindow);

// The ghost's side of recording: a frame's sample of the runner (place, distance, map and the
// frame its body shows) coded into the track, on a run of level 4 with the runner running.
void BM_RecordTrackFrame(benchmark::State& state) {
    BenchRun run("ld-bench-record-track", 4);
    if (!run.scene() || !LocalPlayer::defaultLocalPlayer) {
        state.SkipWithError("the run cannot be built");
        return;
    }
    LocalPlayer::defaultLocalPlayer->setGroundState();
    Ghost::runStarting({});
    Ghost::recordTrack(true);
    size_t frames = 0;
    for (auto _ : state) {
        Ghost::stepped();
        ++frames;
    }
    TrackWriter track = Ghost::takeRecorded();
    Ghost::recordTrack(false);
    state.counters["bytes_a_frame"] =
        static_cast<double>(track.file().size()) / static_cast<double>(frames ? frames : 1);
}
BENCHMARK(BM_RecordTrackFrame);

}  // namespace
