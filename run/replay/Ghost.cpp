#include "run/replay/Ghost.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "data/Role.h"
#include "data/UserData.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/render/Label.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Director.h"
#include "platform/sprite/Animation.h"
#include "platform/sprite/AnimationCache.h"
#include "run/LocalPlayer.h"
#include "world/GameCamera.h"
#include "world/GameMap.h"

namespace {

struct State {
    // Recording
    bool recording = false;
    TrackWriter recorded;
    // Drawing
    std::optional<Track> best;
    std::vector<int> reachedAt;  // the best run's step at each kGapEvery of distance
    int step = 0;
    int nextPoint = Ghost::kGapEvery;
    std::optional<Ghost::Place> place;
    ld::RefPtr<ld::Sprite> sprite;
    ld::RefPtr<ld::Label> marker;
    std::string markerText;
    int markerUntil = 0;
    GameMap* map = nullptr;
};

State& state() {
    static State s;
    return s;
}

void dropNodes(State& s) {
    for (ld::Node* n :
         {static_cast<ld::Node*>(s.sprite.get()), static_cast<ld::Node*>(s.marker.get())}) {
        if (n && n->getParent()) {
            n->removeFromParent();
        }
    }
    s.sprite = nullptr;
    s.marker = nullptr;
    s.map = nullptr;
}

// Made on the run's first step: the map and its layers exist only once the scene is built.
bool ensureNodes(State& s, GameMap* map) {
    if (s.map == map && s.sprite) {
        return true;
    }
    dropNodes(s);
    if (!map || !map->getObjectLayer() || !map->getTextLayer()) {
        return false;
    }
    s.sprite = ld::Sprite::create();
    s.sprite->setAnchorPoint({0, 0});
    s.sprite->setOpacity(Ghost::kOpacity);
    s.sprite->setVisible(false);
    // Behind the runner and everything else on the map's object layer.
    map->getObjectLayer()->addChild(s.sprite.get(), -1);
    s.marker = ld::Label::createWithSystemFont("", "Arial", 26);
    // Under the HUD's top row, where the runner's jumps never cover it.
    ld::Size screen = ld::Director::getInstance()->getVisibleSize();
    s.marker->setAnchorPoint({0.5f, 0.5f});
    s.marker->setPosition(screen.width / 2, screen.height - 80);
    s.marker->setVisible(false);
    map->getTextLayer()->addChild(s.marker.get());
    s.map = map;
    return true;
}

// The body's picture as a pose: which frame of its animation it shows.
int poseNow(const LocalPlayer& p) {
    const ld::Sprite* body = p.getBody();
    ld::AnimationCache& cache = ld::AnimationCache::getInstance();
    if (!body || !body->getSpriteFrame() || !cache.hasAnimation(p.getBodyAnimation())) {
        return 0;
    }
    const auto& frames = cache.getAnimation(p.getBodyAnimation())->getFrames();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].get() == body->getSpriteFrame()) {
            return Track::poseOf(p.getBodyAnimation(), static_cast<int>(i));
        }
    }
    return 0;
}

// The picture of a recorded pose; null when it is unknown or its animation is not loaded.
ld::SpriteFrame* poseFrame(int code) {
    const char* name = nullptr;
    int frame = 0;
    ld::AnimationCache& cache = ld::AnimationCache::getInstance();
    if (!Track::pose(code, name, frame) || !cache.hasAnimation(name)) {
        return nullptr;
    }
    const auto& frames = cache.getAnimation(name)->getFrames();
    return static_cast<size_t>(frame) < frames.size() ? frames[static_cast<size_t>(frame)].get()
                                                      : nullptr;
}

void recordSample(State& s) {
    const LocalPlayer* p = LocalPlayer::defaultLocalPlayer;
    const GameMap* map = GameMap::DefaultInstance;
    Track::Sample sample;
    if (const Track::Sample* last = s.recorded.last()) {
        sample = *last;
    }
    if (p) {
        sample.x = p->getMapX();
        sample.y = p->getMapY();
        sample.pose = poseNow(*p);
    }
    if (map) {
        sample.map = map->getMapId();
    }
    sample.distance = Role::getInstance()->getDistance();
    s.recorded.add(sample);
}

void showMarker(State& s) {
    int distance = Role::getInstance()->getDistance();
    while (distance >= s.nextPoint) {
        size_t index = static_cast<size_t>(s.nextPoint / Ghost::kGapEvery) - 1;
        s.nextPoint += Ghost::kGapEvery;
        // Past the best run's end there is nothing to be ahead of.
        if (index < s.reachedAt.size()) {
            s.markerText = Ghost::gapText(s.reachedAt[index] - s.step);
            s.markerUntil = s.step + Ghost::kMarkerSteps;
            s.marker->setString(s.markerText);
            s.marker->setColor(s.reachedAt[index] >= s.step ? ld::Color3B{20, 150, 50}
                                                            : ld::Color3B{210, 30, 30});
        }
    }
    s.marker->setVisible(s.step < s.markerUntil);
}

void drawGhost(State& s) {
    GameMap* map = GameMap::DefaultInstance;
    const LocalPlayer* p = LocalPlayer::defaultLocalPlayer;
    s.place.reset();
    if (!p || !map || !ensureNodes(s, map)) {
        if (s.sprite) {
            s.sprite->setVisible(false);
            s.marker->setVisible(false);
        }
        return;
    }
    const std::vector<Track::Sample>& samples = s.best->samples;
    size_t at = static_cast<size_t>(s.step) - 1;
    if (at < samples.size() && samples[at].map == map->getMapId()) {
        const Track::Sample& g = samples[at];
        s.place = Ghost::Place{g.x, g.y, g.map};
        const GameCamera* camera = GameCamera::getInstance();
        s.sprite->setPosition(static_cast<float>(camera->mapToScreenX(g.x)),
                              static_cast<float>(camera->mapToScreenY(g.y)));
        // The best run's picture; the runner's own as it is now where that is unknown.
        ld::SpriteFrame* frame = poseFrame(g.pose);
        if (!frame && p->getBody()) {
            frame = p->getBody()->getSpriteFrame();
        }
        if (frame && !s.sprite->isFrameDisplayed(frame)) {
            s.sprite->setSpriteFrame(ld::RefPtr<ld::SpriteFrame>(frame));
        }
    }
    s.sprite->setVisible(s.place.has_value());
    showMarker(s);
}

}  // namespace

void Ghost::runStarting(const std::filesystem::path& best) {
    State& s = state();
    dropNodes(s);
    s.best.reset();
    s.reachedAt.clear();
    s.step = 0;
    s.nextPoint = kGapEvery;
    s.place.reset();
    s.markerUntil = 0;
    s.markerText.clear();
    s.recorded = TrackWriter();
    // Read once: the settings window opens only from the main menu.
    if (best.empty() || !UserData::getGhost()) {
        return;
    }
    std::error_code ec;
    if (!std::filesystem::exists(best, ec)) {
        return;  // a best run recorded before tracks were: no ghost, nothing to warn of
    }
    auto loaded = Track::load(best);
    if (!loaded) {
        ld::Log::warning("no ghost this run: " + loaded.error().text());
        return;
    }
    s.best = std::move(loaded.value());
    const std::vector<Track::Sample>& samples = s.best->samples;
    for (size_t i = 0; i < samples.size(); ++i) {
        while (samples[i].distance >= static_cast<int>(s.reachedAt.size() + 1) * kGapEvery) {
            s.reachedAt.push_back(static_cast<int>(i) + 1);
        }
    }
}

void Ghost::runEnded() {
    State& s = state();
    dropNodes(s);
    s.best.reset();
    s.place.reset();
    s.markerUntil = 0;
}

void Ghost::stepped() {
    State& s = state();
    ++s.step;
    if (s.recording) {
        recordSample(s);
    }
    if (s.best) {
        drawGhost(s);
    }
}

void Ghost::recordTrack(bool on, FILE* out) {
    state().recording = on;
    if (on && out) {
        state().recorded.writeTo(out);
    }
}

TrackWriter Ghost::takeRecorded() {
    return std::exchange(state().recorded, TrackWriter());
}

std::optional<Ghost::Place> Ghost::place() {
    return state().place;
}

std::optional<std::string> Ghost::marker() {
    const State& s = state();
    if (s.best && s.step < s.markerUntil) {
        return s.markerText;
    }
    return std::nullopt;
}

std::string Ghost::gapText(int frames) {
    // Signed by what is shown: a gap too small to show is no lead.
    long tenths = std::lround(frames * 10.0 / 32.0);
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld.%ld s", tenths < 0 ? "-" : "+", std::labs(tenths) / 10,
                  std::labs(tenths) % 10);
    return text;
}
