#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Clock.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/scene/Scene.h"
#include "support/TempDir.h"

namespace ld::test {

/// A fresh engine for each test: the director reset, the virtual clock at a fixed time and
/// date, the random generator seeded, message boxes recorded, launch options for a headless
/// run with a temporary save folder, and a headless frame loop to step. Frames count from 1:
/// stepFrames(1) runs frame 1.
class HeadlessFixture : public ::testing::Test {
protected:
    static constexpr int64_t kStartMillis = 1'798'070'400'000;  // 2026-12-24 00:00 UTC
    static constexpr Date kDate{2026, 12, 24};
    static constexpr int64_t kSeed = 20261224;

    void SetUp() override;
    void TearDown() override;

    /// Runs n frames (input queued before goes into the first of them).
    void stepFrames(int n);
    /// The frame that runs next.
    [[nodiscard]] int64_t nextFrame() const { return m_backend->getFrame(); }

    /// Queues input for the next frame, in design coordinates.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    /// Fingers 0 and 1 down a few pixels apart around (x, y) in one frame, both up in the next:
    /// what a button that acts once per press must take as one press.
    void twoFingerTap(float x, float y);
    void key(const std::string& name, bool down);

    /// The engine's audio, which records every call in a headless run.
    static RecordingAudioEngine& audio();
    /// How often the effect was played so far.
    static int played(const std::string& file);

    /// A new scene made the running one (entered at once).
    Scene* runEmptyScene();

    /// The save folder of this test (LaunchOptions::current().saveDir), removed afterwards.
    [[nodiscard]] const std::filesystem::path& saveDir() const { return m_saveDir.path(); }

    HeadlessBackend& backend() { return *m_backend; }
    FrameLoop& loop() { return *m_loop; }

private:
    TempDir m_saveDir;
    std::unique_ptr<HeadlessBackend> m_backend;
    std::unique_ptr<FrameLoop> m_loop;
};

}  // namespace ld::test
