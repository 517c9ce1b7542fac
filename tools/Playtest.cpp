// lantern-tool playtest: every level asked for, played K times by the autoplay through the real
// game (headless, a fresh save each run, every offer declined, nothing bought), one row a level.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/JsonWriter.h"
#include "run/autoplay/Autoplay.h"
#include "tools/ChildProcess.h"
#include "tools/Command.h"
#include "tools/PlaytestRun.h"

namespace tool {
namespace {

namespace fs = std::filesystem;

constexpr int kEndless = -1;

const char* const kPlaytestUsage =
    "[--role R] [--skill S] [--seeds K] [--json] [--markdown FILE] [--bands FILE] [--jobs N] "
    "[--frames N] [--game PATH] [LEVEL|FIRST-LAST|endless ...]";

struct Options {
    int role = 1;
    std::string skill = "expert";
    int seeds = 5;
    bool json = false;
    std::string markdown;
    std::string replays;  // where each run's replay is kept, if anywhere
    std::string bands;    // the difficulty curve the levels must keep to, if any
    int jobs = 4;
    int frames = 0;  // 0: by level
    std::string game;
    std::vector<int> levels;
};

bool playtestInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    if (const char* jobs = std::getenv("LD_JOBS")) {
        playtestInt(jobs, o.jobs);
    }
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&](int& out, int least) {
            if (i + 1 >= args.size() || !playtestInt(args[i + 1], out) || out < least) {
                error = a + " needs a whole number of at least " + std::to_string(least);
                return false;
            }
            ++i;
            return true;
        };
        if (a == "--json") {
            o.json = true;
        } else if (a == "--role") {
            if (!next(o.role, 1) || o.role > 3) {
                error = "--role needs 1, 2 or 3";
                return false;
            }
        } else if (a == "--skill") {
            if (i + 1 >= args.size() || !Autoplay::skillNamed(args[i + 1])) {
                error = "--skill needs novice, average or expert";
                return false;
            }
            o.skill = args[++i];
        } else if (a == "--seeds") {
            if (!next(o.seeds, 1)) {
                return false;
            }
        } else if (a == "--jobs") {
            if (!next(o.jobs, 1)) {
                return false;
            }
        } else if (a == "--frames") {
            if (!next(o.frames, 1)) {
                return false;
            }
        } else if (a == "--markdown" || a == "--game" || a == "--replays" || a == "--bands") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a path";
                return false;
            }
            (a == "--game"      ? o.game
             : a == "--replays" ? o.replays
             : a == "--bands"   ? o.bands
                                : o.markdown) = args[++i];
        } else if (a == "endless") {
            o.levels.push_back(kEndless);
        } else if (size_t dash = a.find('-'); dash != std::string::npos && dash > 0) {
            int first = 0;
            int last = 0;
            if (!playtestInt(a.substr(0, dash), first) || !playtestInt(a.substr(dash + 1), last) ||
                first < 0 || last < first) {
                error = "\"" + a + "\" is not a range of levels such as 1-20";
                return false;
            }
            for (int l = first; l <= last; ++l) {
                o.levels.push_back(l);
            }
        } else if (int level = 0; playtestInt(a, level) && level >= 0) {
            o.levels.push_back(level);
        } else {
            error = "unknown argument \"" + a + "\"";
            return false;
        }
    }
    if (o.levels.empty()) {
        for (int l = 1; l <= 20; ++l) {
            o.levels.push_back(l);
        }
    }
    return true;
}

std::string levelName(int level) {
    return level == kEndless ? "endless" : std::to_string(level);
}

// A campaign level is beaten when its targets are reached; the endless mode has none.
bool isCampaign(int level) {
    return level >= 1 && level <= 20;
}

struct Job {
    int level = 0;
    PlaytestRun run;
    fs::path dir;
    ChildProcess child;
};

void startJob(Job& job, const Options& o, const fs::path& game) {
    job.dir = freshFolder("ld-playtest");
    // The longest levels take the average player two and a half minutes. At 8 px a frame an
    // endless run covers 1,600 m in five minutes, so ten let a strong player show 3,000.
    int frames = o.frames > 0 ? o.frames : job.level == kEndless ? 19200 : 6400;
    std::vector<std::string> argv = autoplayRun(
        game, levelName(job.level), frames, job.run.seed, job.dir / "save",
        {"--decline-offers", "--role", std::to_string(o.role), "--autoplay-skill", o.skill});
    job.run.frames = frames;
    if (!job.child.start(argv, {}, job.dir / "log.txt")) {
        job.run.outcome = "crashed";
        job.run.problem = "cannot start " + game.string();
    }
}

void finishJob(Job& job, const Options& o) {
    job.run.exitCode = job.child.wait();
    if (!o.replays.empty()) {
        // The game recorded the run; it is kept by level and seed.
        std::error_code ec;
        fs::create_directories(o.replays, ec);
        for (const auto& e : fs::directory_iterator(job.dir / "save" / "replays", ec)) {
            std::string name = e.path().filename().string();
            if (!name.starts_with("best-") && name.ends_with(".ldreplay")) {
                fs::copy_file(e.path(),
                              fs::path(o.replays) / ("level-" + levelName(job.level) + "-seed-" +
                                                     std::to_string(job.run.seed) + ".ldreplay"),
                              fs::copy_options::overwrite_existing, ec);
            }
        }
    }
    std::ifstream log(job.dir / "log.txt");
    std::string line;
    std::string last;
    while (std::getline(log, line)) {
        job.run.read(line);
        if (!line.empty()) {
            last = line;
        }
    }
    if (job.run.exitCode != 0) {
        job.run.outcome = "crashed";
        job.run.problem = "exit code " + std::to_string(job.run.exitCode) + ": " + last;
    }
    std::error_code ec;
    fs::remove_all(job.dir, ec);
}

struct Row {
    int level = 0;
    std::vector<PlaytestRun> runs;

    [[nodiscard]] int reached() const {
        return static_cast<int>(
            std::count_if(runs.begin(), runs.end(), [](const auto& r) { return r.reached(); }));
    }
    [[nodiscard]] static int middle(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    template <class F>
    [[nodiscard]] int median(F f) const {
        std::vector<int> v;
        for (const auto& r : runs) {
            v.push_back(f(r));
        }
        return middle(std::move(v));
    }
    /// Percent of runs that reached the targets.
    [[nodiscard]] double passRate() const {
        return runs.empty() ? 0 : 100.0 * reached() / static_cast<double>(runs.size());
    }
    /// The median frames to the targets of the runs that reached them; 0 when none did.
    [[nodiscard]] int medianReachedFrames() const {
        std::vector<int> v;
        for (const auto& r : runs) {
            if (r.reached()) {
                v.push_back(r.frames);
            }
        }
        return middle(std::move(v));
    }
    [[nodiscard]] int unfair() const {
        int n = 0;
        for (const auto& r : runs) {
            n += r.unfairDeaths();
        }
        return n;
    }
    /// Deaths grouped by cause and column, most frequent first; a group is unfair when one of
    /// its deaths is, and its seenMs is the shortest.
    [[nodiscard]] std::vector<std::pair<PlaytestRun::Death, int>> deaths() const {
        std::map<std::tuple<std::string, int, int>, std::pair<PlaytestRun::Death, int>> counts;
        for (const auto& r : runs) {
            for (const auto& d : r.deaths) {
                auto [it, fresh] = counts.try_emplace({d.cause, d.map, d.column}, d, 0);
                PlaytestRun::Death& g = it->second.first;
                g.seenMs = std::min(g.seenMs, d.seenMs);
                g.fair = g.fair && d.fair;
                it->second.second += 1;
            }
        }
        std::vector<std::pair<PlaytestRun::Death, int>> out;
        for (const auto& [key, group] : counts) {
            out.push_back(group);
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        return out;
    }
    [[nodiscard]] std::string deathText() const {
        std::string text;
        for (const auto& [d, n] : deaths()) {
            text +=
                (text.empty() ? "" : ", ") + d.cause + " at " +
                (d.map != level || level == kEndless ? "map " + std::to_string(d.map) + " " : "") +
                "column " + std::to_string(d.column) + (n > 1 ? " ×" + std::to_string(n) : "") +
                (d.fair ? "" : " (unfair: seen " + std::to_string(d.seenMs) + " ms)");
        }
        for (const auto& r : runs) {
            if (r.outcome == "crashed") {
                text += (text.empty() ? "" : ", ") + std::string("crash (seed ") +
                        std::to_string(r.seed) + ")";
            } else if (r.stuck) {
                text += (text.empty() ? "" : ", ") + std::string("stuck (seed ") +
                        std::to_string(r.seed) + ")";
            }
        }
        return text.empty() ? "-" : text;
    }
};

int framesOf(const PlaytestRun& r) {
    return r.frames;
}

void writeJson(const Options& o, const std::vector<Row>& rows, FILE* out) {
    ld::JsonWriter w;
    w.beginObject();
    w.key("role");
    w.value(o.role);
    w.key("skill");
    w.value(o.skill);
    w.key("seeds");
    w.value(o.seeds);
    w.key("levels");
    w.beginArray();
    for (const Row& row : rows) {
        w.beginObject();
        w.key("level");
        w.value(levelName(row.level));
        w.key("runs");
        w.value(static_cast<int>(row.runs.size()));
        w.key("reached");
        w.value(row.reached());
        w.key("median_frames");
        w.value(row.median(framesOf));
        w.key("pass_rate");
        w.value(row.passRate());
        w.key("median_reached_frames");
        w.value(row.medianReachedFrames());
        w.key("median_distance");
        w.value(row.median([](const auto& r) { return r.distance; }));
        w.key("unfair_deaths");
        w.value(row.unfair());
        w.key("deaths");
        w.beginArray();
        for (const auto& [d, n] : row.deaths()) {
            w.beginObject();
            w.key("cause");
            w.value(d.cause);
            w.key("map");
            w.value(d.map);
            w.key("column");
            w.value(d.column);
            w.key("count");
            w.value(n);
            w.key("fair");
            w.value(d.fair);
            w.key("least_seen_ms");
            w.value(d.seenMs);
            w.endObject();
        }
        w.endArray();
        w.key("median_score");
        w.value(row.median([](const auto& r) { return r.score; }));
        w.key("median_kills");
        w.value(row.median([](const auto& r) { return r.kills; }));
        w.key("median_red_packets");
        w.value(row.median([](const auto& r) { return r.redBags; }));
        w.key("each");
        w.beginArray();
        for (const PlaytestRun& r : row.runs) {
            w.beginObject();
            w.key("seed");
            w.value(r.seed);
            w.key("outcome");
            w.value(r.outcome);
            w.key("frames");
            w.value(r.frames);
            w.key("distance");
            w.value(r.distance);
            w.key("score");
            w.value(r.score);
            w.key("kills");
            w.value(r.kills);
            w.key("elite_kills");
            w.value(r.elites);
            w.key("red_packets");
            w.value(r.redBags);
            w.key("hits");
            w.value(r.hits);
            w.key("maps");
            w.value(r.maps);
            w.key("deaths");
            w.value(static_cast<int>(r.deaths.size()));
            w.key("unfair_deaths");
            w.value(r.unfairDeaths());
            if (!r.problem.empty()) {
                w.key("problem");
                w.value(r.problem);
            }
            w.endObject();
        }
        w.endArray();
        w.endObject();
    }
    w.endArray();
    w.endObject();
    std::fputs(w.text().c_str(), out);
}

std::string table(const std::vector<Row>& rows, bool markdown) {
    std::ostringstream s;
    char line[8192];
    const char* head =
        markdown ? "| level | runs | reached | pass % | median s to the targets | median frames | "
                   "unfair deaths | deaths (cause at column) | score | kills | red packets "
                   "|\n|---|---|---|---|---|---|---|---|---|---|---|\n"
                 : "level    runs  reached  frames  pass %  to targets (s)  unfair  score  kills  "
                   "redbag  deaths\n";
    s << head;
    for (const Row& row : rows) {
        int score = row.median([](const auto& r) { return r.score; });
        int kills = row.median([](const auto& r) { return r.kills; });
        int red = row.median([](const auto& r) { return r.redBags; });
        double seconds = row.medianReachedFrames() / 32.0;
        if (markdown) {
            std::snprintf(line, sizeof line,
                          "| %s | %zu | %d | %.0f | %.1f | %d | %d | %s | %d | %d | %d |\n",
                          levelName(row.level).c_str(), row.runs.size(), row.reached(),
                          row.passRate(), seconds, row.median(framesOf), row.unfair(),
                          row.deathText().c_str(), score, kills, red);
        } else {
            std::snprintf(
                line, sizeof line, "%-8s %4zu  %7d  %6d  %6.0f  %14.1f  %6d  %5d  %5d  %6d  %s\n",
                levelName(row.level).c_str(), row.runs.size(), row.reached(), row.median(framesOf),
                row.passRate(), seconds, row.unfair(), score, kills, red, row.deathText().c_str());
        }
        s << line;
    }
    return s.str();
}

// How the three skills play, with where their figures come from.
const char* const kPlayers =
    "## The players\n\n"
    "`--skill` (and the game's `--autoplay-skill`) picks the player. The **expert** is a machine: "
    "it knows every object the run has put up, even before it scrolls into view, and presses on "
    "the frame its planner finds. The **average** and **novice** players play as people do:\n\n"
    "| | average | novice | why |\n"
    "|---|---|---|---|\n"
    "| sees | the screen only (800 px) | the screen only | a person knows nothing beyond the "
    "edge: ground past it counts as ground |\n"
    "| reaction | 250 ms (8 frames) | 350 ms (11 frames) | a new thing on screen (an enemy, a "
    "bomb, a missile, its warning sign, an item, the ground scrolling in, a new map) is acted on "
    "only this long after it shows. Simple visual reaction times are 180–280 ms, about 250 ms "
    "on average; choosing between answers takes 350–450 ms |\n"
    "| timing | ±40 ms (1.3 frames) | ±70 ms (2.2 frames) | one standard deviation of a jump "
    "press around the frame the planner wants, early or late (cut at two). Rhythm games grade a "
    "tap within about ±17–50 ms as perfect and up to ±100–150 ms as still good: a practised "
    "player lands mostly in the first band, a new one in the second |\n"
    "| missed presses | 2 % | 5 % | a jump needed but not pressed; the key then stays up for "
    "125 ms (average) or 190 ms (novice) before the next try |\n"
    "| shots skipped | 30 % of frames | 40 % | the expert skips 20 % |\n\n"
    "The draws follow the seed, so one seed plays one way every time.\n";

bool writeMarkdown(const Options& o, const std::vector<Row>& rows, const std::string& command) {
    std::ofstream out(o.markdown);
    out << "# Play-test\n\n"
        << "Every level played by the autoplay through the real game: headless, a fresh save "
           "for each run, every offer (revival, supply) declined and nothing bought, role "
        << o.role << ", the " << o.skill << " player, " << o.seeds
        << " seeds a level. Seed k plays with `--seed k` and `--start-time " << kSeedStartTime
        << " + " << kSeedSpacing
        << " k`. A run ends when the level's targets are reached (then "
           "\"median frames\" is how long that took), at a death (the revival is declined), at "
           "the map's end, or, in the endless mode, after 19,200 frames (ten minutes).\n\n"
        << "Made with `" << command << "`.\n\n"
        << table(rows, true) << "\n"
        << kPlayers;
    return out.good();
}

// The curve a skill's pass rates must keep to: per level the least and most share of runs
// that reach the targets, how far the share may rise from one level to the next, how many
// unfair deaths a level may have.
struct Bands {
    std::map<int, std::pair<int, int>> levels;  // level: least, most (percent)
    std::map<int, std::pair<int, int>> times;   // level: least, most median seconds to targets
    int rise = 100;
    int unfair = -1;  // -1: not checked
};

// Lines "LEVEL LEAST MOST", "FIRST-LAST LEAST MOST", "time LEVEL LEAST MOST" (or a range; the
// median seconds to the targets), "rise N", "unfair N"; # starts a comment.
bool readBands(const std::string& path, Bands& bands, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty()) {
            continue;
        }
        auto bad = [&](const std::string& why) {
            error = path + ":" + std::to_string(number) + ": " + why;
            return false;
        };
        int n = 0;
        if (w[0] == "rise" || w[0] == "unfair") {
            if (w.size() != 2 || !playtestInt(w[1], n) || n < 0) {
                return bad("\"" + w[0] + "\" needs one whole number of at least 0");
            }
            (w[0] == "rise" ? bands.rise : bands.unfair) = n;
            continue;
        }
        const bool time = w[0] == "time";
        if (time) {
            w.erase(w.begin());
        }
        int first = 0;
        int last = 0;
        int least = 0;
        int most = 0;
        size_t dash = w.empty() ? std::string::npos : w[0].find('-');
        bool levels = !w.empty() && (dash == std::string::npos
                                         ? playtestInt(w[0], first) && playtestInt(w[0], last)
                                         : playtestInt(w[0].substr(0, dash), first) &&
                                               playtestInt(w[0].substr(dash + 1), last));
        if (w.size() != 3 || !levels || !isCampaign(first) || !isCampaign(last) || last < first) {
            return bad(time ? "not \"time LEVEL LEAST MOST\" with a level of 1 to 20 (or a range "
                              "of them)"
                            : "not \"LEVEL LEAST MOST\" with a level of 1 to 20 (or a range of "
                              "them)");
        }
        if (!playtestInt(w[1], least) || !playtestInt(w[2], most) || least < 0 || most < least ||
            (!time && most > 100)) {
            return bad(time ? "the time band must be two whole seconds, the least first"
                            : "the band must be two percentages, the least first");
        }
        for (int l = first; l <= last; ++l) {
            (time ? bands.times : bands.levels)[l] = {least, most};
        }
    }
    return true;
}

// Whether the rows keep to the bands; each miss said on stderr.
bool keepsToBands(const Bands& bands, const std::vector<Row>& rows, const std::string& path) {
    bool ok = true;
    const Row* before = nullptr;
    for (const Row& row : rows) {
        if (!isCampaign(row.level) || row.runs.empty()) {
            continue;
        }
        int share = row.reached() * 100 / static_cast<int>(row.runs.size());
        if (auto band = bands.levels.find(row.level); band != bands.levels.end()) {
            auto [least, most] = band->second;
            if (share < least || share > most) {
                std::fprintf(stderr,
                             "lantern-tool playtest: level %d: %d %% of runs reached the targets, "
                             "outside its band of %d-%d %% (%s)\n",
                             row.level, share, least, most, path.c_str());
                ok = false;
            }
        }
        if (auto band = bands.times.find(row.level); band != bands.times.end()) {
            auto [least, most] = band->second;
            const double seconds = row.medianReachedFrames() / 32.0;
            if (row.reached() == 0 || seconds < least || seconds > most) {
                std::fprintf(stderr,
                             "lantern-tool playtest: level %d: the targets took %.1f s (median), "
                             "outside its time band of %d-%d s (%s)\n",
                             row.level, seconds, least, most, path.c_str());
                ok = false;
            }
        }
        if (before && before->level + 1 == row.level) {
            int was = before->reached() * 100 / static_cast<int>(before->runs.size());
            if (share - was > bands.rise) {
                std::fprintf(stderr,
                             "lantern-tool playtest: level %d: %d %% of runs reached the targets, "
                             "%d points more than level %d (at most %d, %s)\n",
                             row.level, share, share - was, before->level, bands.rise,
                             path.c_str());
                ok = false;
            }
        }
        if (bands.unfair >= 0 && row.unfair() > bands.unfair) {
            std::fprintf(stderr,
                         "lantern-tool playtest: level %d: %d unfair deaths (at most %d, %s)\n",
                         row.level, row.unfair(), bands.unfair, path.c_str());
            ok = false;
        }
        before = &row;
    }
    return ok;
}

int playtestCommand(const std::vector<std::string>& args) {
    Options o;
    std::string error;
    if (!parse(args, o, error)) {
        std::fprintf(stderr, "lantern-tool playtest: %s\nusage: lantern-tool playtest %s\n",
                     error.c_str(), kPlaytestUsage);
        return 2;
    }
    Bands bands;
    if (!o.bands.empty() && !readBands(o.bands, bands, error)) {
        std::fprintf(stderr, "lantern-tool playtest: %s\n", error.c_str());
        return 2;
    }
    fs::path game = gamePath(o.game);
    if (!fs::exists(game)) {
        std::fprintf(stderr, "lantern-tool playtest: no game at %s (--game PATH)\n", game.c_str());
        return 2;
    }
    std::vector<Job> jobs;
    for (int level : o.levels) {
        for (int seed = 1; seed <= o.seeds; ++seed) {
            Job j;
            j.level = level;
            j.run.seed = seed;
            jobs.push_back(std::move(j));
        }
    }
    // A few games at a time; the machine is shared.
    size_t next = 0;
    std::vector<ChildProcess*> running;
    std::vector<Job*> owners;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < o.jobs) {
            Job& j = jobs[next++];
            startJob(j, o, game);
            if (j.run.outcome == "crashed") {
                continue;
            }
            running.push_back(&j.child);
            owners.push_back(&j);
        }
        int done = waitAny(running);
        if (done < 0) {
            break;
        }
        finishJob(*owners[static_cast<size_t>(done)], o);
        running.erase(running.begin() + done);
        owners.erase(owners.begin() + done);
    }
    std::vector<Row> rows;
    for (const Job& j : jobs) {
        if (rows.empty() || rows.back().level != j.level) {
            rows.push_back({j.level, {}});
        }
        rows.back().runs.push_back(j.run);
    }
    if (o.json) {
        writeJson(o, rows, stdout);
    } else {
        std::fputs(table(rows, false).c_str(), stdout);
    }
    std::string command = "lantern-tool playtest";
    for (const std::string& a : args) {
        command += " " + a;
    }
    if (!o.markdown.empty() && !writeMarkdown(o, rows, command)) {
        std::fprintf(stderr, "lantern-tool playtest: cannot write %s\n", o.markdown.c_str());
        return 1;
    }
    int rc = 0;
    if (!o.bands.empty() && !keepsToBands(bands, rows, o.bands)) {
        rc = 1;
    }
    for (const Row& row : rows) {
        bool crashed = std::any_of(row.runs.begin(), row.runs.end(),
                                   [](const auto& r) { return r.outcome == "crashed"; });
        if (crashed) {
            std::fprintf(stderr, "lantern-tool playtest: level %s: a run crashed\n",
                         levelName(row.level).c_str());
            rc = 1;
        }
        // Only the expert must beat every level; the others measure the difficulty.
        if (isCampaign(row.level) && row.reached() == 0 && o.skill == "expert") {
            std::fprintf(stderr, "lantern-tool playtest: level %s was never beaten\n",
                         levelName(row.level).c_str());
            rc = 1;
        }
    }
    return rc;
}

const Registration kPlaytest{
    {"playtest", "", kPlaytestUsage,
     "plays each level K times with the autoplay (headless, fresh save, offers declined): runs, "
     "targets reached, median frames, deaths by cause and column, score, kills, red packets; "
     "exit 1 when a run crashed, (for the expert, the default --skill) a campaign level is "
     "never beaten, or a level falls outside the --bands file's curve. Seed k runs with --seed k "
     "and --start-time "
     "1798070400000 + 7919 k: the run reseeds its random generator with its start time and the "
     "autoplay's small hesitations follow the seed, so the runs of a level differ",
     playtestCommand}};

}  // namespace
}  // namespace tool
