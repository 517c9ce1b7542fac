#include "tools/MapsCheck.h"

#include <set>

#include "tools/MapsRunner.h"
#include "world/MapShape.h"

namespace tool {

namespace {

constexpr int kTile = 24;
constexpr int kScreen = 800;
constexpr int kEndlessLead = 816;
constexpr int kStartX = 144;
constexpr int kStartY = 144;
constexpr int kAwardMap = 101;

bool bodySolid(const MapsModel& m, int c, int rowFromBottom) {
    int key = m.key("map", c, m.height - 1 - rowFromBottom);
    return key == 1 || key == 2;
}

// Top (in pixels) of the solid stack that stands on the bottom row, or -1 for none.
int groundTop(const MapsModel& m, int c) {
    int r = 0;
    while (r < m.height && bodySolid(m, c, r)) {
        ++r;
    }
    return r == 0 ? -1 : r * kTile;
}

bool anySolid(const MapsModel& m, int c) {
    for (int r = 0; r < m.height; ++r) {
        if (bodySolid(m, c, r)) {
            return true;
        }
    }
    return false;
}

// The game's own shape rules, which it holds every map it loads to, then the width that a
// fair run and the endless switch need.
void checkShape(const MapsModel& m, std::vector<MapsRefusal>& out) {
    MapShape shape{m.height, m.tileWidth, m.tileHeight, m.hasLayer("map")};
    for (MapShape::Refusal& r : shape.refusals()) {
        out.push_back({std::move(r.rule), -1, std::move(r.message)});
    }
    int px = m.width * m.tileWidth;
    if (px < kScreen || px - kEndlessLead <= 0) {
        out.push_back({"width", -1,
                       "the map is " + std::to_string(px) +
                           " px wide; the endless switch at width - 816 must lie beyond the start "
                           "and the map must fill the 800 px screen"});
    } else if ((px - kEndlessLead) % 8 != 0) {
        out.push_back({"width", -1,
                       "width - 816 = " + std::to_string(px - kEndlessLead) +
                           " px is not a multiple of the 8 px the camera moves per frame"});
    }
}

void checkObjects(const MapsModel& m, std::vector<MapsRefusal>& out) {
    static const std::set<int> kEnemyCodes = {1, 2, 3, 4, 5, 11, 12, 13, 14, 15};
    static const std::set<int> kItemKinds = {1, 2, 3, 4, 5, 6, 7, 8, 13};
    int px = m.width * m.tileWidth;
    int py = m.height * m.tileHeight;
    for (const auto& [name, list] : m.groups) {
        for (const MapsObject& o : list) {
            int column = o.x / kTile;
            if (o.x < 0 || o.y < 0 || o.x >= px || o.y >= py) {
                out.push_back({"position", column,
                               "\"" + name + "\" object at (" + std::to_string(o.x) + ", " +
                                   std::to_string(o.y) + ") lies outside the map"});
            }
            if (name == "enemy" && !kEnemyCodes.count(o.id)) {
                out.push_back({"enemy", column,
                               "unknown enemy code " + std::to_string(o.id) +
                                   " (known: 1-5, or 11-15 for kinds 1-5)"});
            }
            if (name == "item" && !kItemKinds.count(o.id)) {
                out.push_back(
                    {"item", column,
                     "unknown item kind " + std::to_string(o.id) + " (known: 1-8 and 13)"});
            }
        }
    }
    if (!m.hasGroup("revive") || m.groups.at("revive").empty()) {
        out.push_back({"revive", -1, "no \"revive\" group with points: the player cannot revive"});
        return;
    }
    const auto& revive = m.groups.at("revive");
    for (size_t i = 1; i < revive.size(); ++i) {
        if (revive[i].x <= revive[i - 1].x) {
            out.push_back(
                {"revive", revive[i].x / kTile,
                 "revive points must be listed by growing x: " + std::to_string(revive[i].x) +
                     " follows " + std::to_string(revive[i - 1].x)});
        }
    }
}

void checkSky(const MapsModel& m, std::vector<MapsRefusal>& out) {
    if (!m.hasLayer("map2")) {
        return;
    }
    std::set<int> reported;
    for (int c = 0; c < m.width; ++c) {
        for (int r = 0; r < m.height; ++r) {
            int gid = m.gid("map2", c, r);
            int key = m.key("map2", c, r);
            if (gid != 0 && key != 10 && key != 0 && reported.insert(c).second) {
                out.push_back({"sky", c,
                               "a \"map2\" tile has \"key\" " + std::to_string(key) +
                                   "; sky platforms are \"key\" 10 (or 0 for scenery)"});
            }
        }
    }
}

void checkStart(const MapsModel& m, std::vector<MapsRefusal>& out) {
    // The player is placed at (144, 144) and falls; its ground probe looks at x + 55.
    int column = (kStartX + 55) / kTile;
    int row = kStartY / kTile - 1;
    if (!bodySolid(m, column, row) || bodySolid(m, column, row + 1)) {
        out.push_back(
            {"start", column, "no ground with its top at y = 144 below the start (144, 144)"});
    }
    for (int c = 1; c * kTile < kScreen && c < m.width; ++c) {
        for (int r = row + 1; r < m.height; ++r) {
            if (m.key("map", c, m.height - 1 - r) == 1) {
                out.push_back({"start", c,
                               "a wall in the first screen (solid tile above the "
                               "start ground at y = " +
                                   std::to_string(r * kTile) + ")"});
                break;
            }
        }
    }
}

void checkReach(const MapsModel& m, bool tutorial, std::vector<MapsRefusal>& out) {
    const MapsReach& limits = reach();
    int gapStart = -1;
    int lastTop = -1;
    for (int c = 1; c <= m.width; ++c) {
        bool gap = c < m.width && !anySolid(m, c);
        if (gap && gapStart < 0) {
            gapStart = c;
        }
        if (!gap && gapStart >= 0) {
            int width = c - gapStart;
            if (width > limits.gapColumns) {
                out.push_back({"gap", gapStart,
                               "a gap of " + std::to_string(width) +
                                   " columns is wider than role 1 clears with two jumps (" +
                                   std::to_string(limits.gapColumns) + ")"});
            }
            gapStart = -1;
        }
        if (c == m.width) {
            break;
        }
        int top = groundTop(m, c);
        if (top >= 0) {
            if (lastTop >= 0 && top - lastTop > limits.wallTiles * kTile) {
                out.push_back({"wall", c,
                               "a wall " + std::to_string((top - lastTop) / kTile) +
                                   " tiles high is higher than role 1 clears with two jumps (" +
                                   std::to_string(limits.wallTiles) + ")"});
            }
            lastTop = top;
        }
    }
    MapsRunOptions options;
    if (tutorial) {
        // The tutorial shows the jump button only at its lessons.
        options.canJump = [](int c) {
            return (c >= kJumpLesson && c < kHideJump) || c >= kAllButtons;
        };
    }
    MapsRunResult run = runThrough(m, options);
    if (!run.finished) {
        out.push_back({"run", run.column,
                       "no run of role 1 with two jumps gets past this column (" + run.cause + ")" +
                           (tutorial ? ", jumping only where the tutorial shows the button" : "")});
    }
}

void checkTutorial(const MapsModel& m, std::vector<MapsRefusal>& out) {
    struct Lesson {
        int kind;
        const char* name;
        int after;   // first column the item may stand in
        int before;  // the column its lesson needs it by
        const char* why;
    };
    // Shield first, so the enemies of the attack lessons cannot end the tutorial; spread
    // bullets while the attack button is hidden, which their gift shows again; the
    // firecracker before the end, whose sequence needs the firecracker lesson.
    static const Lesson kLessons[] = {
        {8, "shield", kHideJump, kAttackLesson, "the attack lesson"},
        {1, "spread-bullet", kHideAttack, kHideAttackAgain, "the attack button hides again"},
        {2, "firecracker", kHideAttackAgain, kTutorialEnd, "the end of the tutorial"},
    };
    const auto empty = std::vector<MapsObject>{};
    const auto& items = m.hasGroup("item") ? m.groups.at("item") : empty;
    for (const Lesson& l : kLessons) {
        bool placed = false;
        for (const MapsObject& o : items) {
            int c = o.x / kTile;
            // Picked up by the running player: inside the band its body sweeps at ground.
            int top = groundTop(m, c);
            bool onPath = top >= 0 && o.y >= top && o.y < top + 70;
            if (o.id == l.kind && c >= l.after && c + 2 < l.before && onPath) {
                placed = true;
            }
        }
        if (!placed) {
            out.push_back({"lessons", l.before,
                           std::string("no ") + l.name + " item (kind " + std::to_string(l.kind) +
                               ") on the running path between columns " + std::to_string(l.after) +
                               " and " + std::to_string(l.before - 3) + ", before " + l.why});
        }
    }
}

void checkAward(const MapsModel& m, std::vector<MapsRefusal>& out) {
    if (m.hasGroup("enemy") && !m.groups.at("enemy").empty()) {
        out.push_back({"award", m.groups.at("enemy").front().x / kTile,
                       "the award map holds no danger, but it has " +
                           std::to_string(m.groups.at("enemy").size()) + " enemies"});
    }
}

}  // namespace

std::vector<MapsRefusal> checkMap(const MapsModel& map) {
    std::vector<MapsRefusal> out;
    checkShape(map, out);
    for (const MapsRefusal& r : out) {
        if (r.rule != "width") {
            return out;  // the other rules read the grid these describe
        }
    }
    checkObjects(map, out);
    checkSky(map, out);
    checkStart(map, out);
    checkReach(map, map.id == 0, out);
    if (map.id == 0) {
        checkTutorial(map, out);
    }
    if (map.id == kAwardMap) {
        checkAward(map, out);
    }
    return out;
}

std::string formatRefusal(const MapsModel& map, const MapsRefusal& r) {
    std::string t = map.file + ": ";
    if (r.column >= 0) {
        t += "column " + std::to_string(r.column) + ": ";
    }
    return t + "[" + r.rule + "] " + r.message;
}

}  // namespace tool
