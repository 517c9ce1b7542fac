#include "platform/app/SessionLog.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/BuildInfo.h"
#include "platform/core/CrashReport.h"
#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/store/KeyValueStore.h"

namespace ld {

std::filesystem::path SessionLog::stateDirectory() {
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // The XDG rules ignore a relative XDG_STATE_HOME.
    if (xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "lantern-dash";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] ? home : ".") / ".local/state/lantern-dash";
}

std::filesystem::path SessionLog::saveFile(const LaunchOptions& options) {
    std::filesystem::path dir = options.saveDir.empty() ? KeyValueStore::defaultDirectory()
                                                        : std::filesystem::path(options.saveDir);
    return dir / KeyValueStore::kFileName;
}

void SessionLog::begin(const LaunchOptions& options) {
    std::string header = "lantern-dash " + BuildInfo::describe();
    std::filesystem::path dir = options.headless ? std::filesystem::path() : stateDirectory();
    if (!dir.empty()) {
        Log::openFile(dir);
    }
    CrashReport::install(header, dir);
    Log::info(header);
    if (!dir.empty()) {
        // Names this session's crash report; a headless run's output stays the same run to run.
        Log::info("pid " + std::to_string(getpid()));
        if (auto report = CrashReport::takeUnannounced(dir)) {
            Log::warning("the last session crashed; its report is " + report->string());
        }
    }
    if (!Log::filePath().empty()) {
        Log::info("log: " + Log::filePath().string());
    }
    const std::filesystem::path& root = FileUtils::getInstance().resourceRoot();
    std::error_code ec;
    if (std::filesystem::is_directory(root, ec)) {
        Log::info("resources: " + root.string());
    } else {
        Log::error("no resources at " + root.string() + " (--resources DIR names the folder)");
    }
    Log::info("save: " + saveFile(options).string());
    if (options.headless) {
        Log::info("video and audio: none (headless)");
    } else if (!Log::filePath().empty()) {
        // A log that ends without this line ended in a crash or a kill.
        std::atexit([] {
            Log::info("session ended");
            Log::closeFile();
        });
    }
}

}  // namespace ld
