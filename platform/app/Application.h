#pragma once

#include "platform/core/Current.h"

namespace ld {

class Backend;

/// The game's application object: the engine calls these hooks around the frame loop.
/// One exists per process; getInstance() is it while it lives.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] static Application* getInstance();

    /// Set up and run the first scene. False ends the program before the first frame.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The player switched away. By default the frame loop stops and the sound is held.
    virtual void applicationDidEnterBackground();
    /// The player came back. By default the sound plays on and the frame loop starts again.
    virtual void applicationWillEnterForeground();
    /// The frame loop has ended; the running scene is still there.
    virtual void applicationWillTerminate() {}

    /// Launch, the frame loop until Director::end or the backend's quit, terminate, then the
    /// director's reset (scene exit and clean-up). Returns the process exit code.
    int run(Backend& backend);

private:
    // The newest is the one: tests make one while another still exists.
    Current<Application*, Overlap::NewestWins> m_current;
};

}  // namespace ld
