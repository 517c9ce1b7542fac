#pragma once

#include <functional>
#include <string>

/// The analytics service the game reports to. Reports go to a sink; the default sink appends
/// one JSON line per report to "analytics.jsonl" in the save folder, and a sink that drops
/// every report is a valid configuration (setSink with an empty function).
class Analytics {
public:
    struct Report {
        int64_t time = 0;    // wall-clock milliseconds
        std::string kind;    // "start", "background", "foreground", "end",
                             // "levelStart", "levelFinish", "levelFail"
        std::string level;   // level name for the level reports
        std::string appKey;  // the application key the service was started with
        std::string channel;
    };
    using Sink = std::function<void(const Report&)>;

    /// Starts the service with the application key (24 hexadecimal characters) and channel.
    /// A malformed key is reported and reports are dropped until a valid start.
    static void start(const std::string& appKey, const std::string& channel);
    /// The key from the setting: $LANTERN_DASH_ANALYTICS_KEY, else the resource
    /// "config/analytics.key"; empty when neither holds one.
    static std::string configuredKey();
    static void end();
    [[nodiscard]] static bool isStarted();

    static void report(const std::string& kind, const std::string& level = {});

    /// Replaces the sink; returns the previous one. Tests install their own.
    static Sink setSink(Sink sink);
    /// The default sink: append a JSON line to the save folder's "analytics.jsonl".
    static void appendToFile(const Report& r);
};
