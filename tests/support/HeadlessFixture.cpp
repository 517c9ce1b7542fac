#include "support/HeadlessFixture.h"

#include "platform/app/LaunchOptions.h"
#include "platform/app/MessageBox.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Random.h"
#include "platform/scene/Director.h"

namespace ld::test {

void HeadlessFixture::SetUp() {
    Director::getInstance()->reset();
    Clock::useVirtual(kStartMillis);
    Clock::setDate(kDate);
    Random::seed(kSeed);
    MessageBox::clearRecorded();
    MessageBox::setRecording(true);
    LaunchOptions options;
    options.headless = true;
    options.saveDir = m_saveDir.path().string();
    options.startTimeMillis = kStartMillis;
    options.date = kDate;
    options.seed = kSeed;
    LaunchOptions::set(options);
    m_backend = std::make_unique<HeadlessBackend>(Script{}, -1);
    m_loop = std::make_unique<FrameLoop>(*m_backend, nullptr);
}

void HeadlessFixture::TearDown() {
    m_loop.reset();
    m_backend.reset();
    Director::getInstance()->reset();
    MessageBox::setRecording(false);
    MessageBox::clearRecorded();
    LaunchOptions::set({});
    Clock::useSystem();
}

void HeadlessFixture::stepFrames(int n) {
    for (int i = 0; i < n; ++i) {
        m_loop->step();
    }
}

void HeadlessFixture::touchDown(int id, float x, float y) {
    m_backend->queue({InputEvent::Kind::TouchDown, id, {x, y}, {}});
}

void HeadlessFixture::touchMove(int id, float x, float y) {
    m_backend->queue({InputEvent::Kind::TouchMove, id, {x, y}, {}});
}

void HeadlessFixture::touchUp(int id, float x, float y) {
    m_backend->queue({InputEvent::Kind::TouchUp, id, {x, y}, {}});
}

void HeadlessFixture::twoFingerTap(float x, float y) {
    touchDown(0, x - 3, y);
    touchDown(1, x + 3, y);
    stepFrames(1);
    touchUp(0, x - 3, y);
    touchUp(1, x + 3, y);
    stepFrames(1);
}

void HeadlessFixture::key(const std::string& name, bool down) {
    m_backend->queue({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, 0, {}, name});
}

Scene* HeadlessFixture::runEmptyScene() {
    auto scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    return Director::getInstance()->getRunningScene();
}

RecordingAudioEngine& HeadlessFixture::audio() {
    return dynamic_cast<RecordingAudioEngine&>(AudioEngine::getInstance());
}

int HeadlessFixture::played(const std::string& file) {
    int n = 0;
    for (const auto& c : audio().calls()) {
        n += c.op == RecordingAudioEngine::Call::Op::PlayEffect && c.file == file;
    }
    return n;
}

}  // namespace ld::test
