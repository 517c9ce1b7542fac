#include "tools/MapsRunner.h"

#include <map>
#include <set>
#include <tuple>

namespace tool {

namespace {

constexpr int kRunnerTile = 24;
constexpr int kFirstSpeed[] = {0, 13, 17, 17, 13};
constexpr int kSlowDown[] = {0, 1, 2, 2, 1};

enum State { Running = 1, Rising = 2, Falling = 3 };

struct Runner {
    int y = 144;
    int speed = 0;
    int change = 5;
    int state = Falling;
    int jumps = 0;
    bool wallProof = true;  // set by the placement, cleared by the first landing

    auto tie() const { return std::tie(y, speed, change, state, jumps, wallProof); }
    bool operator<(const Runner& o) const { return tie() < o.tie(); }
};

struct Box {
    int left, bottom, right, top;
};

class Terrain {
public:
    explicit Terrain(const MapsModel& m) : m_map(m) {}

    // The map's probe: 0 body, 2 forward. Column 0 is a wall for every probe.
    [[nodiscard]] bool solid(int tx, int ty, int probe) const {
        if (tx < 0 || ty < 0 || tx > m_map.width - 1 || ty > m_map.height - 1) {
            return false;
        }
        if (tx == 0) {
            return true;
        }
        int key = m_map.key("map", tx, m_map.height - 1 - ty);
        return key == 1 || (key == 2 && probe != 2);
    }

private:
    const MapsModel& m_map;
};

// One frame of one runner at x (before this frame's forward step); false when it fails.
bool step(const Terrain& t, int x, Runner& r, bool jump, int maxJumps, std::string& cause) {
    if (jump && r.jumps < maxJumps) {
        r.jumps += 1;
        r.speed = kFirstSpeed[r.jumps];
        r.change = kSlowDown[r.jumps];
        r.state = Rising;
    }
    if (r.state == Rising) {
        int v = r.speed;
        r.y += v;
        if (v > 0) {
            r.speed = v - r.change;
        } else {
            r.speed = 0;
            r.state = Falling;
        }
    } else if (r.state == Falling) {
        r.speed = std::min(r.speed + 2, 22);
        int before = r.y;
        r.y -= r.speed;
        if (t.solid((x + 55) / kRunnerTile, r.y / kRunnerTile, 0)) {
            r.y = before - before % kRunnerTile;
            r.state = Running;
            r.wallProof = false;
            r.jumps = 0;
            r.speed = 0;
        }
    }
    int old = x;
    x += 8;
    if (!r.wallProof && (t.solid((old + 58) / kRunnerTile, (r.y + 20) / kRunnerTile, 2) ||
                         t.solid((old + 83) / kRunnerTile, (r.y + 65) / kRunnerTile, 2))) {
        cause = "wall";
        return false;
    }
    if (r.jumps == 0 && !t.solid((x + 55) / kRunnerTile, (r.y - 5) / kRunnerTile, 0)) {
        r.state = Falling;
    }
    if (r.y + 100 < 0) {
        cause = "gap";
        return false;
    }
    return true;
}

bool overlaps(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace

MapsRunResult runThrough(const MapsModel& map, const MapsRunOptions& options) {
    Terrain terrain(map);
    std::vector<std::pair<int, Box>> ghosts;  // column, collision box
    if (options.avoidKind5 && map.hasGroup("enemy")) {
        for (const MapsObject& e : map.groups.at("enemy")) {
            int kind = e.id > 10 ? e.id - 10 : e.id;
            if (kind == 5) {
                int x = e.x - e.x % kRunnerTile;
                int y = e.y - e.y % kRunnerTile;
                ghosts.push_back({x / kRunnerTile, {x + 28, y, x + 68, y + 97}});
            }
        }
    }
    MapsRunResult result;
    std::set<Runner> alive{Runner{}};
    int x = 144;
    int end = map.width * map.tileWidth - kRunnerTile;
    while (x <= end) {
        std::set<Runner> next;
        std::map<std::string, int> causes;
        bool jumpable = !options.canJump || options.canJump(x / kRunnerTile);
        for (const Runner& r : alive) {
            for (bool jump : {false, true}) {
                if (jump && (!jumpable || r.jumps >= options.maxJumps)) {
                    continue;
                }
                Runner n = r;
                std::string cause;
                bool ok = step(terrain, x, n, jump, options.maxJumps, cause);
                Box body{x + 8 + 30, n.y, x + 8 + 65, n.y + 70};
                for (const auto& [column, box] : ghosts) {
                    if (ok && overlaps(body, box)) {
                        ok = false;
                        cause = "kind 5 enemy at column " + std::to_string(column);
                    }
                }
                if (ok) {
                    next.insert(n);
                } else {
                    causes[cause] += 1;
                }
            }
        }
        if (next.empty()) {
            result.column = x / kRunnerTile;
            int most = 0;
            for (const auto& [cause, count] : causes) {
                if (count > most) {
                    most = count;
                    result.cause = cause;
                }
            }
            return result;
        }
        alive = std::move(next);
        x += 8;
    }
    result.finished = true;
    result.column = x / kRunnerTile;
    return result;
}

const MapsReach& reach() {
    static const MapsReach figures = [] {
        // Flat ground with its top at y = 144 (the start height), 60 columns long.
        auto flat = [] {
            MapsModel m;
            m.width = 60;
            m.height = 20;
            m.tileWidth = m.tileHeight = kRunnerTile;
            m.tileKeys[1] = 1;
            m.layers["map"].assign(static_cast<size_t>(m.width * m.height), 0);
            for (int c = 0; c < m.width; ++c) {
                for (int r = 14; r < 20; ++r) {
                    m.layers["map"][static_cast<size_t>(r * m.width + c)] = 1;
                }
            }
            return m;
        };
        MapsReach out;
        for (int gap = 1; gap < 30; ++gap) {
            MapsModel m = flat();
            for (int c = 30; c < 30 + gap; ++c) {
                for (int r = 0; r < 20; ++r) {
                    m.layers["map"][static_cast<size_t>(r * m.width + c)] = 0;
                }
            }
            if (!runThrough(m).finished) {
                break;
            }
            out.gapColumns = gap;
        }
        for (int step = 1; step < 14; ++step) {
            MapsModel m = flat();
            for (int c = 30; c < m.width; ++c) {
                for (int r = 14 - step; r < 14; ++r) {
                    m.layers["map"][static_cast<size_t>(r * m.width + c)] = 1;
                }
            }
            if (!runThrough(m).finished) {
                break;
            }
            out.wallTiles = step;
        }
        return out;
    }();
    return figures;
}

}  // namespace tool
