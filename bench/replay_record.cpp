// What recording a run costs: the time a frame's recording takes (its input and clock step
// kept, a chunk appended to the file every 32 frames) and the bytes a minute of play takes,
// for a headless run and for a window's jittery clock, each with a player's presses; and what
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

int stepOf(int frame, bool window) {
    // Headless: 31.25 ms a frame in whole milliseconds. A steady window's: 31 or 32 as the
    // pacer meets its deadlines, one late by a millisecond now and then, a stall of 60 ms every
    // five seconds. A busy machine's window jitters more (the README's "Replays").
    int cadence = frame % 4 == 3 ? 32 : 31;
    if (!window) {
        return cadence;
    }
    if (frame % 160 == 80) {
        return 60;
    }
    return cadence + ((frame * 7919) % 11 == 0 ? 1 : 0);
}

void BM_RecordFrame(benchmark::State& state) {
    std::vector<std::vector<ld::InputEvent>> input;
    for (int f = 0; f < 1920; ++f) {
        input.push_back(inputOf(f));
    }
    FILE* out = std::fopen("/dev/null", "wb");
    ReplayChunks chunks;
    int frame = 0;
    for (auto _ : state) {
        const std::vector<ld::InputEvent>& in = input[static_cast<size_t>(frame % 1920)];
        if (chunks.add(stepOf(frame, true), in)) {
            const std::string& bytes = chunks.flush();
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fflush(out);
        }
        ++frame;
    }
    std::fclose(out);
}
BENCHMARK(BM_RecordFrame);

void BM_BytesAMinute(benchmark::State& state) {
    const bool window = state.range(0) != 0;
    size_t bytes = 0;
    for (auto _ : state) {
        Replay r;
        for (int f = 0; f < 1920; ++f) {
            r.frames.push_back({stepOf(f, window), inputOf(f)});
        }
        bytes = r.encode().size() - r.header().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes_a_minute"] = static_cast<double>(bytes);
    state.SetLabel(window ? "a window's clock" : "headless");
}
BENCHMARK(BM_BytesAMinute)->Arg(0)->Arg(1);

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
