#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "run/replay/Track.h"

/// The ghost race: on a campaign level the player has finished before, the best run's runner
/// is drawn, translucent, where it was at the same simulated frame, with the time gained or
/// lost shown at every kGapEvery of distance. It only looks: it touches nothing the run
/// reads. The recording side lives here too, since both count the same frames.
class Ghost {
public:
    static constexpr int kGapEvery = 25;     // distance between gap markers
    static constexpr int kMarkerSteps = 48;  // a marker shows 1.5 s
    static constexpr int kOpacity = 110;

    /// A run begins: `best` is the track of the best run of its level (empty: no ghost). A
    /// track missing or broken leaves no ghost and, when broken, a warning naming the file.
    static void runStarting(const std::filesystem::path& best);
    static void runEnded();
    /// A simulated frame of the run has been stepped (the run hooks it after the world's
    /// step, never in a paused frame).
    static void stepped();

    /// Recording the runner's way (campaign levels only: no other run has a ghost), from
    /// runStarting until takeRecorded(); into `out` as it goes when given (the track then
    /// closes it).
    static void recordTrack(bool on, FILE* out = nullptr);
    [[nodiscard]] static TrackWriter takeRecorded();

    struct Place {
        int x = 0;
        int y = 0;
        int map = 0;
    };
    /// Where the ghost stands now; none while no ghost is drawn (none loaded, the setting
    /// off, another map shown, or the best run had ended by this frame).
    [[nodiscard]] static std::optional<Place> place();
    /// The gap marker's text while one shows ("+1.2 s": that far ahead of the best run).
    [[nodiscard]] static std::optional<std::string> marker();
    /// "+1.2 s" / "-0.8 s": frames ahead (positive) or behind at 32 frames a second.
    [[nodiscard]] static std::string gapText(int frames);
};
