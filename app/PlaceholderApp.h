#pragma once

#include "platform/app/Application.h"

namespace ld {

/// Stands in for the game until its scenes exist: an empty scene that logs the touches and
/// keys it receives, so a headless run can be checked from outside.
class PlaceholderApp : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace ld
