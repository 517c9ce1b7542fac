#pragma once

#include "platform/app/Application.h"

/// A developer's way into the game until the splash and the loading scene exist: loads the
/// tables and the menu's resources and starts on the main menu. A scene change the menu asks
/// for is logged; going back to the menu builds it anew, a run is not there yet.
class MenuDevApp : public ld::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationWillEnterForeground() override;
};
