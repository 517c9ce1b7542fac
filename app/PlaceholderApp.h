#pragma once

#include <string>

#include "platform/app/Application.h"

namespace ld {

/// Stands in for the game until its scenes exist: an empty scene that logs the touches and
/// keys it receives, so a headless run can be checked from outside.
class PlaceholderApp : public Application {
public:
    /// A non-empty dumpPath receives the state dump when the frame loop ends.
    explicit PlaceholderApp(std::string dumpPath = {}) : m_dumpPath(std::move(dumpPath)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationWillTerminate() override;

    /// False when the dump was asked for and could not be written.
    [[nodiscard]] bool dumpWritten() const { return m_dumpOk; }

private:
    std::string m_dumpPath;
    bool m_dumpOk = true;
};

}  // namespace ld
