#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/AudioDecoder.h"
#include "support/Subprocess.h"
#include "support/TempDir.h"

extern char** environ;

namespace ld {
namespace {

namespace fs = std::filesystem;

const fs::path kSoundsRoot = LD_SOURCE_ROOT;
const fs::path kSoundsResources = kSoundsRoot / "Resources";

struct SoundRow {
    std::string path;
    std::string kind;
};

// The manifest's sound and music rows.
std::vector<SoundRow> soundRows() {
    std::ifstream in(kSoundsRoot / "assets" / "manifest.tsv");
    std::vector<SoundRow> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream cols(line);
        SoundRow row;
        std::getline(cols, row.path, '\t');
        std::getline(cols, row.kind, '\t');
        if (row.kind == "sound" || row.kind == "music") {
            rows.push_back(row);
        }
    }
    // Guards the loops below against passing over an empty or unreadable manifest.
    EXPECT_GE(rows.size(), 28u) << "sound rows in assets/manifest.tsv";
    return rows;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Largest absolute sample of one channel over frames [from, to).
float peakOf(const DecodedSound& s, int channel, size_t from, size_t to) {
    float p = 0.0f;
    for (size_t i = from; i < to && i < s.frames(); ++i) {
        p = std::max(p, std::abs(s.samples[i * s.channels + channel]));
    }
    return p;
}

double rmsOf(const DecodedSound& s, int channel, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        const double v = s.samples[i * s.channels + channel];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(to - from));
}

size_t ms(const DecodedSound& s, double millis) {
    return static_cast<size_t>(s.sampleRate * millis / 1000.0);
}

double dbfs(double v) {
    return 20.0 * std::log10(std::max(v, 1e-9));
}

// Every sound the game plays or preloads, by the name it asks for.
const std::set<std::string> kGameSounds = {
    "sounds/uiclick.mp3",          "sounds/rolegetHongBao.mp3",  "sounds/rolegetDaoJu.mp3",
    "sounds/rolebullet.mp3",       "sounds/roleDaoDan.mp3",      "sounds/roleJump.mp3",
    "sounds/maleDie.mp3",          "sounds/femaleDie.mp3",       "sounds/enemyBomb.mp3",
    "sounds/enemyByAttack.mp3",    "sounds/enemyDaoDanFire.mp3", "sounds/daodanHint.mp3",
    "sounds/skill_8_1.mp3",        "sounds/skill_8_2.mp3",       "sounds/uiyanhua.mp3",
    "sounds/uiscoreCalculate.mp3", "sounds/2/01001.mp3",         "sounds/2/01002.mp3",
    "sounds/2/01003.mp3",          "sounds/2/01004.mp3",         "sounds/2/01005.mp3",
    "sounds/2/01006.mp3",          "sounds/2/01007.mp3",         "sounds/2/01008.mp3",
    "sounds/2/01009.mp3",          "sounds/uistartGameBtn.mp3",  "sounds/backmainMenu.mp3",
    "sounds/roleFly.mp3",
};

std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root / "sounds")) {
        if (e.is_regular_file()) {
            files.insert(fs::relative(e.path(), root).generic_string());
        }
    }
    return files;
}

TEST(SoundsTest, ManifestListsEverySoundTheGamePlaysAndEveryFileShipped) {
    std::set<std::string> listed;
    for (const SoundRow& row : soundRows()) {
        EXPECT_TRUE(listed.insert(row.path).second) << "listed twice: " << row.path;
        EXPECT_EQ(row.kind == "music", row.path == "sounds/uistartGameBtn.mp3" ||
                                           row.path == "sounds/backmainMenu.mp3" ||
                                           row.path == "sounds/roleFly.mp3")
            << row.path << " has kind " << row.kind;
    }
    EXPECT_EQ(listed, kGameSounds);
    EXPECT_EQ(filesUnder(kSoundsResources), listed);
}

// Longest a sound may run: music loops, missile warnings last while the missile flies,
// voice lines and a few cues run past the short effects.
struct LengthRange {
    double min;
    double max;
};

LengthRange lengthFor(const SoundRow& row) {
    if (row.kind == "music") {
        return {30.0, 60.0};
    }
    static const std::set<std::string> warnings = {"sounds/daodanHint.mp3", "sounds/skill_8_1.mp3",
                                                   "sounds/skill_8_2.mp3"};
    static const std::set<std::string> cues = {"sounds/uiyanhua.mp3", "sounds/uiscoreCalculate.mp3",
                                               "sounds/maleDie.mp3", "sounds/femaleDie.mp3"};
    if (warnings.count(row.path) != 0) {
        return {1.5, 3.0};
    }
    if (cues.count(row.path) != 0 || startsWith(row.path, "sounds/2/")) {
        return {0.3, 1.6};
    }
    return {0.02, 0.6};
}

TEST(SoundsTest, EverySoundDecodesWithItsLengthAndPeakInRange) {
    const float ceiling = static_cast<float>(std::pow(10.0, -1.0 / 20.0));
    for (const SoundRow& row : soundRows()) {
        SCOPED_TRACE(row.path);
        auto sound = decodeSound((kSoundsResources / row.path).string());
        ASSERT_TRUE(sound.ok()) << sound.error().text();
        const LengthRange range = lengthFor(row);
        EXPECT_GE(sound->seconds(), range.min);
        EXPECT_LE(sound->seconds(), range.max);
        float peak = 0.0f;
        for (int c = 0; c < sound->channels; ++c) {
            peak = std::max(peak, peakOf(sound.value(), c, 0, sound->frames()));
        }
        EXPECT_LT(peak, ceiling) << dbfs(peak) << " dBFS";
        // Not left near-silent by a levelling slip.
        EXPECT_GT(dbfs(peak), -20.0);
    }
}

TEST(SoundsTest, EffectsStartAndEndInSilence) {
    for (const SoundRow& row : soundRows()) {
        if (row.kind != "sound") {
            continue;
        }
        SCOPED_TRACE(row.path);
        auto sound = decodeSound((kSoundsResources / row.path).string());
        ASSERT_TRUE(sound.ok()) << sound.error().text();
        const size_t n = sound->frames();
        for (int c = 0; c < sound->channels; ++c) {
            EXPECT_LT(peakOf(sound.value(), c, 0, ms(sound.value(), 0.5)), 0.05f);
            EXPECT_LT(peakOf(sound.value(), c, n - ms(sound.value(), 3.0), n), 0.03f);
        }
    }
}

TEST(SoundsTest, MusicLoopsWithoutGapOrClick) {
    for (const SoundRow& row : soundRows()) {
        if (row.kind != "music") {
            continue;
        }
        SCOPED_TRACE(row.path);
        auto sound = decodeSound((kSoundsResources / row.path).string());
        ASSERT_TRUE(sound.ok()) << sound.error().text();
        const size_t n = sound->frames();
        const size_t w = ms(sound.value(), 10.0);
        for (int c = 0; c < sound->channels; ++c) {
            // An encoder delay or padding left in would show as silence at either end.
            EXPECT_GT(dbfs(rmsOf(sound.value(), c, 0, w)), -40.0);
            EXPECT_GT(dbfs(rmsOf(sound.value(), c, n - w, n)), -40.0);
            // The step across the join is no bigger than the steps just before and after it.
            float around = 0.0f;
            for (size_t i = 1; i < w; ++i) {
                const auto at = [&](size_t f) { return sound->samples[f * sound->channels + c]; };
                around = std::max(
                    {around, std::abs(at(i) - at(i - 1)), std::abs(at(n - i) - at(n - i - 1))});
            }
            const float join =
                std::abs(sound->samples[c] - sound->samples[(n - 1) * sound->channels + c]);
            EXPECT_LE(join, around * 1.5f + 0.005f) << "around " << around;
        }
    }
}

// BS.1770 K-weighting (high shelf, then high-pass) as an RBJ biquad pair.
class KWeighting {
public:
    explicit KWeighting(int rate) {
        const double pi = 3.14159265358979323846;
        {
            const double a = std::pow(10.0, 3.99984 / 40.0);
            const double w = 2.0 * pi * 1681.97 / rate;
            const double alpha = std::sin(w) / (2.0 * 0.7072);
            const double c = std::cos(w);
            const double sa = 2.0 * std::sqrt(a) * alpha;
            set(m_shelf, a * ((a + 1) + (a - 1) * c + sa), -2 * a * ((a - 1) + (a + 1) * c),
                a * ((a + 1) + (a - 1) * c - sa), (a + 1) - (a - 1) * c + sa,
                2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - sa);
        }
        {
            const double w = 2.0 * pi * 38.135 / rate;
            const double alpha = std::sin(w) / (2.0 * 0.5003);
            const double c = std::cos(w);
            set(m_highPass, (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
        }
    }
    double operator()(double x) { return run(m_highPass, run(m_shelf, x)); }

private:
    struct Stage {
        double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    static void set(Stage& s, double b0, double b1, double b2, double a0, double a1, double a2) {
        s = {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
    }
    static double run(Stage& s, double x) {
        const double y = s.b0 * x + s.b1 * s.x1 + s.b2 * s.x2 - s.a1 * s.y1 - s.a2 * s.y2;
        s.x2 = s.x1;
        s.x1 = x;
        s.y2 = s.y1;
        s.y1 = y;
        return y;
    }
    Stage m_shelf{};
    Stage m_highPass{};
};

// Mean K-weighted power, summed over channels, of 400 ms blocks every 100 ms (or of the whole
// sound when it is shorter than a block).
std::vector<double> blockPowers(const DecodedSound& s) {
    std::vector<double> prefix(s.frames() + 1, 0.0);
    for (int c = 0; c < s.channels; ++c) {
        KWeighting k(s.sampleRate);
        double sum = 0.0;
        for (size_t i = 0; i < s.frames(); ++i) {
            const double v = k(s.samples[i * s.channels + c]);
            sum += v * v;
            prefix[i + 1] += sum;
        }
    }
    const size_t block = std::min(ms(s, 400.0), s.frames());
    std::vector<double> powers;
    for (size_t at = 0; at + block <= s.frames(); at += ms(s, 100.0)) {
        powers.push_back((prefix[at + block] - prefix[at]) / static_cast<double>(block));
    }
    return powers;
}

double lufs(double power) {
    return -0.691 + 10.0 * std::log10(std::max(power, 1e-20));
}

// Gated integrated loudness (absolute gate -70 LUFS, relative gate -10 LU).
double integratedLoudness(const DecodedSound& s) {
    const auto mean = [](const std::vector<double>& v, double above) {
        double sum = 0.0;
        int n = 0;
        for (double p : v) {
            if (lufs(p) > above) {
                sum += p;
                ++n;
            }
        }
        return n > 0 ? sum / n : 0.0;
    };
    const std::vector<double> powers = blockPowers(s);
    return lufs(mean(powers, lufs(mean(powers, -70.0)) - 10.0));
}

TEST(SoundsTest, LoudnessIsLevelledToOneTarget) {
    for (const SoundRow& row : soundRows()) {
        SCOPED_TRACE(row.path);
        auto sound = decodeSound((kSoundsResources / row.path).string());
        ASSERT_TRUE(sound.ok()) << sound.error().text();
        if (row.kind == "music") {
            EXPECT_NEAR(integratedLoudness(sound.value()), -16.0, 1.0);
        } else {
            // Effects by their loudest block: a few LU under the music at most, never over.
            const std::vector<double> powers = blockPowers(sound.value());
            const double loudest = lufs(*std::max_element(powers.begin(), powers.end()));
            EXPECT_GE(loudest, -26.0);
            EXPECT_LE(loudest, -14.5);
        }
    }
}

// Runs a program and returns its exit code; its standard error goes to errFile when given.
// The environment is this one's unless given.
int run(const std::vector<std::string>& argv, const std::string& errFile = "",
        const std::vector<std::string>* environment = nullptr) {
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    pid_t pid = 0;
    std::vector<char*> envp;
    if (environment) {
        for (const std::string& e : *environment) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
    }
    const int err = posix_spawn(&pid, args[0], &actions, nullptr, args.data(),
                                environment ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundsTest, AssetStepReproducesTheCommittedFiles) {
    test::TempDir out;
    // In a home nothing has run in, as on a fresh machine: output that depends on the
    // machine then differs every time, not once.
    test::TempDir home;
    const std::vector<std::string> env = test::environmentWithHome(home.path().string());
    ASSERT_EQ(
        run({LD_TOOL_PATH, "assets", "build", "--out", out.path().string(), "sounds"}, "", &env),
        0);
    const std::set<std::string> built = filesUnder(out.path());
    EXPECT_EQ(built, filesUnder(kSoundsResources));
    for (const std::string& f : built) {
        EXPECT_TRUE(bytesOf(out.path() / f) == bytesOf(kSoundsResources / f)) << f << " differs";
    }
}

TEST(SoundsTest, AssetStepWithoutItsSourcesFailsNamingTheScript) {
    test::TempDir empty;
    test::TempDir out;
    const std::string log = (out.path() / "stderr.txt").string();
    EXPECT_NE(run({LD_TOOL_PATH, "assets", "build", "--source", empty.path().string(), "--out",
                   out.path().string(), "sounds"},
                  log),
              0);
    EXPECT_NE(bytesOf(log).find("assets/sounds/build.py"), std::string::npos) << bytesOf(log);
    EXPECT_FALSE(fs::exists(out.path() / "sounds"));
}

}  // namespace
}  // namespace ld
