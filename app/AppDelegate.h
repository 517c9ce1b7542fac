#pragma once

#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/app/Application.h"

/// The game's lifecycle handler, through which every start goes: it sets the frame rate,
/// starts analytics and shows the first screen (the splash; or, for the developer options,
/// the main menu or a run straight away through the loading scene). In the background a
/// running run pauses with the pause window; back in front the main menu credits the
/// stamina of the time away.
class AppDelegate : public ld::Application {
public:
    enum class Start { Splash, Menu, Run, Replay };
    static constexpr const char* kAnalyticsChannel = "100";

    struct Options {
        Start start = Start::Splash;
        ld::CommandLine::RunRequest run{};  // Start::Run
        std::optional<int> role{};          // Start::Run
        std::string dumpPath{};             // the state dump after the last frame, if set
        int speed = 1;                      // Start::Replay: frames this many times as fast
    };

    explicit AppDelegate(Options options);
    /// Ends analytics, drops the resource manager and the profile and clears the tables.
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

    /// False when the dump was asked for and could not be written.
    [[nodiscard]] bool dumpWritten() const { return m_dumpOk; }

private:
    bool showFirstScreen();

    Options m_options;
    bool m_dumpOk = true;
};
