/*
 * Records a run of the game to a file and plays a recorded run back, through one session at a time
 * that is installed as the frame tap. The run's start and end reach it through runStarting,
 * runEnding and runEnded, in that order, while frame() sees each frame's input between them.
 * Recording snapshots the role, store, clock, random state and bindings into the header, then
 * appends chunks of frames and at last the outcome. Playback puts that same state back and
 * replaces live input, clock and dt with the recorded ones. Both sides gather their outcome
 * through the same functions, so the two can be compared.
 */
#include "run/replay/ReplaySession.h"

#include <algorithm>
#include <cinttypes>
#include <ctime>
#include <utility>
#include <vector>

#include "data/Role.h"
#include "data/StoreKeys.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/CrashReport.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/files/FileUtils.h"
#include "platform/scene/Director.h"
#include "platform/store/KeyValueStore.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/replay/Ghost.h"
#include "run/replay/Track.h"
#include "ui/Bindings.h"

namespace fs = std::filesystem;

namespace {

// Owns the only session. ld::FrameTap is given a bare pointer to it, so the tap has to be
// uninstalled before the slot is reset.
std::unique_ptr<ReplaySession>& replaySlot() {
    static std::unique_ptr<ReplaySession> session;
    return session;
}

// FNV-1a over the bytes, continuing from h: pass kFnvStart first and then each result to hash
// several pieces as one. Empty input returns h unchanged. The loop reads unsigned chars, since a
// signed byte of 0x80 or more would spread its sign into the upper bits.
uint64_t fnv(uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h = (h ^ c) * 0x100000001b3ull;
    }
    return h;
}
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ull;

// Zero-padded to 16 digits, so 255 gives 00000000000000ff.
std::string hex16(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016" PRIx64, v);
    return text;
}

void snapshotRole(Replay& r) {
    r.role = Role::getInstance()->fieldValues();
    // skipTutorial is a static of GameScene and not among the role's fields, so it travels as one
    // more named entry that restoreRole picks out by name.
    r.role.emplace_back("skipTutorial", GameScene::skipTutorial ? "1" : "0");
}

void restoreRole(const Replay& r) {
    Role* role = Role::getInstance();
    for (const auto& [name, value] : r.role) {
        role->restoreField(name, value);
        if (name == "skipTutorial") {
            GameScene::skipTutorial = value == "1";
        }
    }
}

// Calls fn for each name the store may hold. A numbered key counts both its ends: first 1 and last
// 3 give three names. Snapshot and restore both walk this list, so they agree on which names
// belong to the save.
template <class Fn>
void forEachStoreName(Fn fn) {
    for (const StoreKey* key : StoreKeys::all()) {
        if (!key->numbered()) {
            fn(*key, key->name());
            continue;
        }
        for (int n = key->first; n <= key->last; ++n) {
            fn(*key, key->name(n));
        }
    }
}

// One "key type value" line for each stored value, in the order of the snapshot. outcomeNow()
// hashes this text, so a change in its form changes the state of every later outcome.
std::string storeText(const Replay& r) {
    std::string text;
    for (const Replay::Stored& s : r.store) {
        text += s.key + ' ' + s.type + ' ' + s.value + '\n';
    }
    return text;
}

// Local time down to the millisecond, each part zero-padded: 42 ms past the second ends in "-042".
std::string fileStamp() {
    int64_t ms = ld::Clock::nowMillis();
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d-%03d", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  static_cast<int>(ms % 1000));
    return text;
}

}  // namespace

void ReplaySession::record(Recording options) {
    stop();
    replaySlot().reset(new ReplaySession(Mode::Record));
    replaySlot()->m_options = std::move(options);
    ld::FrameTap::install(replaySlot().get());
}

void ReplaySession::play(Replay replay, Playback options) {
    stop();
    replaySlot().reset(new ReplaySession(Mode::Play));
    replaySlot()->m_replay = std::move(replay);
    replaySlot()->m_playback = std::move(options);
    ld::FrameTap::install(replaySlot().get());
}

// Finishes a recording still under way as "ended" before the session goes, because the destructor
// closes the file without an end record. The tap is cleared only if it is still this session.
void ReplaySession::stop() {
    if (ReplaySession* s = current()) {
        if (s->m_recording) {
            s->endRecording("ended");
        }
        if (ld::FrameTap::installed() == s) {
            ld::FrameTap::install(nullptr);
        }
    }
    replaySlot().reset();
}

ReplaySession* ReplaySession::current() {
    return replaySlot().get();
}

ReplaySession::~ReplaySession() {
    if (m_out) {
        std::fclose(m_out);
    }
}

// With a recorder, each new run gets its own file, and a run still open is closed as "ended"
// first. A playback starts only once: later runs in the same session find m_started set and change
// nothing.
void ReplaySession::runStarting() {
    ReplaySession* s = current();
    if (!s) {
        Ghost::runStarting({});
        return;
    }
    if (s->m_mode == Mode::Record) {
        if (s->m_recording) {
            s->endRecording("ended");
        }
        s->startRecording();
    } else if (!s->m_started) {
        s->startPlayback();
    }
}

// Takes the figures as the run ends, for outcomeNow() to use in runEnded(). The store is hashed
// only there, so values saved between the two calls count in the outcome's state.
void ReplaySession::runEnding() {
    ReplaySession* s = current();
    if (s && (s->m_recording || (s->m_mode == Mode::Play && s->m_started && !s->m_played))) {
        s->m_figures = s->figuresNow(Role::getInstance()->targetReached ? "reached" : "ended");
    }
}

void ReplaySession::runEnded() {
    Ghost::runEnded();
    ReplaySession* s = current();
    if (!s) {
        return;
    }
    if (s->m_mode == Mode::Record && s->m_recording) {
        // Null means keep the figures runEnding() took. If there are none, outcomeNow() takes them
        // now as "ended".
        s->endRecording(nullptr);
    } else if (s->m_mode == Mode::Play && s->m_started && !s->m_played) {
        s->m_played = s->outcomeNow();
        s->m_finished = true;
    }
}

std::string ReplaySession::contentHash() {
    // The rules' content: the tables and the maps. Pictures and sounds change nothing a run
    // does.
    static std::string cached;
    static fs::path cachedRoot;
    ld::FileUtils& files = ld::FileUtils::getInstance();
    fs::path root = files.resourceRoot();
    // The hash is kept for as long as the resource root stays the same, so files edited under that
    // root while the game runs do not change it.
    if (!cached.empty() && cachedRoot == root) {
        return cached;
    }
    std::vector<fs::path> paths;
    for (const char* folder : {"config", "map"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(root / folder, ec)) {
            if (entry.is_regular_file(ec)) {
                paths.push_back(entry.path());
            }
        }
    }
    // A directory is listed in no fixed order, so without sorting the same content could hash
    // differently on two machines.
    std::sort(paths.begin(), paths.end());
    uint64_t h = kFnvStart;
    for (const fs::path& p : paths) {
        // The relative path goes in before the bytes, so renaming a file changes the hash too,
        // while moving the whole root does not. An unreadable file adds only its path.
        h = fnv(h, fs::relative(p, root).generic_string());
        if (auto bytes = ld::FileUtils::readPath(p)) {
            h = fnv(h, bytes.value());
        }
    }
    cached = hex16(h);
    cachedRoot = root;
    return cached;
}

void ReplaySession::snapshotStore(Replay& r) {
    ld::KeyValueStore& store = ld::KeyValueStore::getInstance();
    forEachStoreName([&](const StoreKey& key, const std::string& name) {
        // An absent key is left out and not stored as its default, which lets restoreStore() tell
        // "never set" from "set to 0" and delete it again.
        if (!store.hasKey(name)) {
            return;
        }
        switch (key.type) {
            case StoreType::Bool:
                r.store.push_back({name, 'b', store.getBoolForKey(name, false) ? "1" : "0"});
                break;
            case StoreType::Int:
                r.store.push_back({name, 'i', std::to_string(store.getIntegerForKey(name, 0))});
                break;
            case StoreType::Text:
                r.store.push_back({name, 's', store.getStringForKey(name, "")});
                break;
        }
    });
}

// First deletes known names the replay lacks, then writes those it has. Without the deletion,
// values saved since the recording would leak into the replayed run.
void ReplaySession::restoreStore(const Replay& r) {
    ld::KeyValueStore& store = ld::KeyValueStore::getInstance();
    forEachStoreName([&](const StoreKey&, const std::string& name) {
        bool kept = std::any_of(r.store.begin(), r.store.end(),
                                [&](const Replay::Stored& s) { return s.key == name; });
        if (!kept && store.hasKey(name)) {
            store.deleteValueForKey(name);
        }
    });
    for (const Replay::Stored& s : r.store) {
        if (s.type == 'b') {
            store.setBoolForKey(s.key, s.value == "1");
        } else if (s.type == 'i') {
            store.setIntegerForKey(s.key,
                                   static_cast<int>(std::strtol(s.value.c_str(), nullptr, 10)));
        } else {
            store.setStringForKey(s.key, s.value);
        }
    }
}

void ReplaySession::startRecording() {
    Replay r;
    r.game = ld::BuildInfo::describe();
    r.content = contentHash();
    const Role* role = Role::getInstance();
    // Endless is tested first, so a pending first game does not turn an endless run into a
    // tutorial. The level number is kept only for "level"; the other kinds store 0.
    r.kind = role->gameMode == 2                                    ? "endless"
             : role->firstGamePending() && !GameScene::skipTutorial ? "tutorial"
                                                                    : "level";
    r.level = r.kind == "level" ? role->levelId : 0;
    r.startMillis = ld::Clock::nowMillis();
    r.startFrame = static_cast<int64_t>(ld::Director::getInstance()->getTotalFrames());
    r.date = ld::Clock::today();
    r.random = ld::Random::state();
    r.dtFromClock = !ld::Clock::isVirtual();
    r.interval = ld::Director::getInstance()->getAnimationInterval();
    r.autoplay = m_options.autoplay;
    snapshotRole(r);
    snapshotStore(r);
    for (const Bindings::Binding& b : Bindings::getInstance()->table()) {
        r.bindings.push_back(b.key + " " + std::to_string(static_cast<int>(b.action)));
    }

    std::error_code ec;
    fs::create_directories(m_options.folder, ec);
    std::string base =
        fileStamp() + "-" + r.kind + (r.kind == "level" ? std::to_string(r.level) : "");
    m_file = m_options.folder / (base + kSuffix);
    // Two runs begun in the same millisecond would share a name, and "wb" would empty the first
    // one's file. The second gets "-2", the next "-3".
    for (int n = 2; fs::exists(m_file, ec); ++n) {
        m_file = m_options.folder / (base + "-" + std::to_string(n) + kSuffix);
    }
    m_out = std::fopen(m_file.c_str(), "wb");
    ld::CrashReport::setNote(m_out ? "the run so far: " + m_file.string() : std::string());
    if (!m_out) {
        ld::Log::warning("cannot record the run's replay in " + m_file.string());
    } else {
        std::string header = r.header();
        std::fwrite(header.data(), 1, header.size(), m_out);
        // Flushed at once so that the header is on file before the first chunk, and a run killed
        // early can still be identified.
        std::fflush(m_out);
    }
    // Holds the header's values, and later the outcome. The frames go through m_chunks to the file
    // and are not gathered here.
    m_replay = std::move(r);
    // A fresh coder for each file: its clock position and its list of key names sent so far must
    // start empty, as a reader's do.
    m_chunks = ReplayChunks();
    m_lastMillis = m_replay.startMillis;
    m_frames = 0;
    m_deaths = 0;
    m_wasDead = false;
    m_figures.reset();
    m_recording = true;
    Ghost::runStarting(m_replay.kind == "level" ? bestOf(m_replay.level, Track::kSuffix)
                                                : fs::path());
    // The track is written as the run goes too, so that a killed run leaves one.
    FILE* track = nullptr;
    if (m_replay.kind == "level" && m_out) {
        fs::path trackFile = Track::beside(m_file);
        track = std::fopen(trackFile.c_str(), "wb");
        if (!track) {
            ld::Log::warning("cannot write the run's track " + trackFile.string());
        }
    }
    Ghost::recordTrack(m_replay.kind == "level", track);
}

fs::path ReplaySession::bestOf(int level, const char* suffix) const {
    return m_options.folder / ("best-level-" + std::to_string(level) + suffix);
}

void ReplaySession::recordFrame(const std::vector<ld::InputEvent>& input) {
    int64_t now = ld::Clock::nowMillis();
    // The step is negative if the clock was set back. Clamping keeps a huge jump within int, while
    // m_lastMillis still takes the true time.
    int step = static_cast<int>(std::clamp<int64_t>(now - m_lastMillis, INT32_MIN, INT32_MAX));
    m_lastMillis = now;
    ++m_frames;
    if (const LocalPlayer* p = LocalPlayer::defaultLocalPlayer) {
        // Counts only the change from alive to dead, so a player lying dead for 40 frames is one
        // death. playFrame() counts at the same point of the frame, which keeps both totals alike.
        if (p->isDead() && !m_wasDead) {
            ++m_deaths;
        }
        m_wasDead = p->isDead();
    }
    // Appended a second at a time: a game killed keeps its run but for the last second.
    if (m_chunks.add(step, input) && m_out) {
        const std::string& bytes = m_chunks.flush();
        std::fwrite(bytes.data(), 1, bytes.size(), m_out);
        std::fflush(m_out);
    }
}

// Prefers the figures taken in runEnding(). The state hash covers the stored values alone, read at
// the time of this call.
Replay::Outcome ReplaySession::outcomeNow() const {
    Replay::Outcome o = m_figures ? *m_figures : figuresNow("ended");
    Replay now;
    snapshotStore(now);
    o.state = fnv(kFnvStart, storeText(now));
    return o;
}

Replay::Outcome ReplaySession::figuresNow(const char* how) const {
    const Role* role = Role::getInstance();
    Replay::Outcome o;
    o.how = how;
    // Both counts are of frames handed to the game so far: those recorded, or those taken from the
    // replay.
    o.frames = m_mode == Mode::Record ? m_frames : static_cast<int>(m_next);
    o.distance = role->getDistance();
    o.score = role->getScore();
    o.kills = role->killCount;
    o.elites = role->eliteKillCount;
    o.redBag = role->getRedBag();
    o.deaths = m_deaths;
    return o;
}

void ReplaySession::endRecording(const char* how) {
    ld::CrashReport::setNote({});
    // Without figures taken at the run's end (a run cut short), they are taken now.
    if (how) {
        m_figures = figuresNow(how);
    }
    m_recording = false;
    m_replay.outcome = outcomeNow();
    m_figures.reset();
    if (!m_out) {
        Ghost::recordTrack(false);
        (void)Ghost::takeRecorded();
        return;
    }
    // The last, partly filled chunk has to come before the end record. With 100 frames, three
    // chunks of 32 are already in the file and the remaining 4 go out here.
    std::string tail = m_chunks.flush();
    tail += 'E';
    tail += Replay::outcomeLine(*m_replay.outcome);
    tail += '\n';
    std::fwrite(tail.data(), 1, tail.size(), m_out);
    std::fclose(m_out);
    m_out = nullptr;
    Ghost::recordTrack(false);
    TrackWriter track = Ghost::takeRecorded();
    fs::path trackFile = Track::beside(m_file);
    bool written = track.finish();
    std::error_code ec;
    // A run that gave no track samples leaves no empty track file behind. The file's absence also
    // makes prune() drop the old best track if this run becomes the best.
    if (track.count() == 0) {
        fs::remove(trackFile, ec);
    } else if (!written) {
        ld::Log::warning("cannot write the run's track " + trackFile.string());
    }
    // Called after the file is closed, since prune() copies it as the new best and needs all its
    // bytes on disk.
    prune();
}

void ReplaySession::prune() {
    std::error_code ec;
    const Replay::Outcome& o = *m_replay.outcome;
    if (m_replay.kind == "level" && o.how == "reached") {
        fs::path best = bestOf(m_replay.level, kSuffix);
        auto old = Replay::load(best.string());
        // An old best that cannot be read, has no outcome or did not reach the goal loses to this
        // run. Otherwise fewer frames win, and a tie keeps the old one.
        bool better = !old || !old->outcome || old->outcome->how != "reached" ||
                      o.frames < old->outcome->frames;
        if (better) {
            fs::copy_file(m_file, best, fs::copy_options::overwrite_existing, ec);
            // The ghost is the best run's: a track of an older best must not stay.
            fs::path bestTrack = bestOf(m_replay.level, Track::kSuffix);
            if (!fs::copy_file(Track::beside(m_file), bestTrack,
                               fs::copy_options::overwrite_existing, ec)) {
                fs::remove(bestTrack, ec);
            }
        }
    }
    std::vector<fs::path> runs;
    for (const auto& entry : fs::directory_iterator(m_options.folder, ec)) {
        std::string name = entry.path().filename().string();
        // The best runs live in the same folder but do not count towards the limit and are not
        // deleted here.
        if (name.ends_with(kSuffix) && !name.starts_with("best-")) {
            runs.push_back(entry.path());
        }
    }
    // Oldest first by when they were written: names alike in one millisecond ("…-2") do not
    // sort in the order they came.
    auto written = [&](const fs::path& p) { return fs::last_write_time(p, ec); };
    std::sort(runs.begin(), runs.end(), [&](const fs::path& a, const fs::path& b) {
        auto ta = written(a);
        auto tb = written(b);
        return ta != tb ? ta < tb : a < b;
    });
    // Removes from the oldest end until `keep` runs are left: with 5 runs and keep 3, indexes 0
    // and 1 go and the loop stops at 2 + 3 = 5. Each run's track goes with it.
    for (size_t i = 0; i + static_cast<size_t>(m_options.keep) < runs.size(); ++i) {
        fs::remove(runs[i], ec);
        fs::remove(Track::beside(runs[i]), ec);
    }
}

// Puts the role and the save back ahead of the run, for code that reads them before it starts.
// startPlayback() does so again, undoing whatever changed in between.
void ReplaySession::prepare() {
    ReplaySession* s = current();
    if (!s || s->m_mode != Mode::Play) {
        return;
    }
    restoreRole(s->m_replay);
    restoreStore(s->m_replay);
}

void ReplaySession::startPlayback() {
    const Replay& r = m_replay;
    ld::Clock::useVirtual(r.startMillis);
    ld::Clock::setDate(r.date);
    ld::Random::setState(r.random);
    restoreRole(r);
    restoreStore(r);
    std::vector<Bindings::Binding> table;
    for (const std::string& line : r.bindings) {
        // Splits at the last space, so a key name that itself holds a space stays whole. A line
        // without a space, or with an action outside the known range, is dropped.
        size_t space = line.rfind(' ');
        int action = space == std::string::npos ? -1 : std::atoi(line.c_str() + space + 1);
        if (action >= 0 && action <= static_cast<int>(InputAction::Right)) {
            table.push_back({line.substr(0, space), static_cast<InputAction>(action)});
        }
    }
    // With no usable binding in the replay, the present table stays in force.
    if (!table.empty()) {
        Bindings::getInstance()->setTable(std::move(table));
    }
    m_clock = r.startMillis;
    m_next = 0;
    m_started = true;
    // The recorded run raced the best run then kept beside it (the setting as it was, since
    // the save is put back); it draws only, so whichever best is there now, the run repeats.
    fs::path best;
    if (r.kind == "level" && !m_playback.file.empty()) {
        best = m_playback.file.parent_path() /
               ("best-level-" + std::to_string(r.level) + Track::kSuffix);
    }
    Ghost::runStarting(best);
}

void ReplaySession::playFrame(std::vector<ld::InputEvent>& input, float& dt) {
    // A window's own input plays no part; only closing it, and the pause, are heard.
    bool quit = false;
    for (const ld::InputEvent& e : input) {
        quit = quit || e.kind == ld::InputEvent::Kind::Quit;
        if (m_playback.pausable && m_started && !m_finished &&
            e.kind == ld::InputEvent::Kind::KeyDown && (e.key == "space" || e.key == "p")) {
            // Each press toggles, so two presses within one frame cancel out. This works only
            // between the run's start and its finish.
            m_paused = !m_paused;
        }
    }
    input.clear();
    if (m_paused && !quit) {
        return;  // the frame is held (holding()): nothing consumed, the clock stands
    }
    // Until the run starts, live input is discarded and dt stays as it came; no recorded frame is
    // used up.
    if (!m_started) {
        if (quit) {
            input.push_back({});
        }
        return;
    }
    // Either the run has ended or the recorded frames have run out, as they do for a recording cut
    // short. Both ask the director to end.
    if (m_finished || m_next >= m_replay.frames.size()) {
        m_finished = true;
        ld::Director::getInstance()->end();
        return;
    }
    const Replay::Frame& f = m_replay.frames[m_next++];
    m_clock += f.clockStep;
    // Advances by the distance to the recorded time and not by the step itself, so anything else
    // that moved the virtual clock is made up for and cannot add up.
    ld::Clock::advance(m_clock - ld::Clock::nowMillis());
    // Only dt is limited, not the clock: a step of 400 ms moves the clock by 400 but gives dt
    // 0.25, and a step of -5 gives 0. A run recorded on a virtual clock uses its fixed interval.
    dt = m_replay.dtFromClock ? std::clamp(static_cast<float>(f.clockStep) / 1000.0f, 0.0f, 0.25f)
                              : static_cast<float>(m_replay.interval);
    input = f.input;
    if (quit) {
        input.push_back({});
    }
    if (const LocalPlayer* p = LocalPlayer::defaultLocalPlayer) {
        if (p->isDead() && !m_wasDead) {
            ++m_deaths;
        }
        m_wasDead = p->isDead();
    }
}

// Recording leaves input and dt untouched; playback overwrites them. A recorder between two runs
// does nothing.
void ReplaySession::frame(std::vector<ld::InputEvent>& input, float& dt) {
    if (m_mode == Mode::Play) {
        playFrame(input, dt);
    } else if (m_recording) {
        recordFrame(input);
    }
}
