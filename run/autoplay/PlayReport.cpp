#include "run/autoplay/PlayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "data/Role.h"
#include "platform/core/Log.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/autoplay/Outlook.h"
#include "world/CustomMap.h"
#include "world/GameCamera.h"
#include "world/SkillManage.h"

namespace {

constexpr double kReportFrameMs = 1000.0 / 32;
constexpr int kReportScreenWidth = 800;
// A warning sign this recent announced the missile that follows it.
constexpr int kWarningFrames = 64;
constexpr int kBomberKind = 3;
// How far from its bomber a bomb still counts as its (it drops, it does not fly sideways).
constexpr int kBomberReach = 120;

int msOf(int frames) {
    return static_cast<int>(std::lround(frames * kReportFrameMs));
}

bool onScreen(const Outlook::Box& box, int cameraX) {
    return box.right >= cameraX && box.left <= cameraX + kReportScreenWidth;
}

}  // namespace

void PlayReport::begin() {
    int reaction = m_reactionFrames;
    std::vector<int> columns = std::move(m_columnSeenAt);
    *this = PlayReport();
    m_reactionFrames = reaction;
    m_columnSeenAt = std::move(columns);
    m_columnSeenAt.clear();
    m_columnSeenAt.reserve(4096);
    m_started = true;
    m_daoDan = Role::getInstance()->getDaoDan();
    // Room for every line, so that a line written in a steady run allocates nothing.
    m_line.reserve(256);
}

const char* PlayReport::causeOf(const LocalPlayer& runner, const LogicManager& world) {
    if (runner.mapY + 100 < 0) {
        return "gap";
    }
    if (runner.isStuck()) {
        return "wall";
    }
    // An enemy that did it is still there (falling, when a firecracker paid for the hit); a
    // bomb or a missile burst on the runner.
    Outlook::Box box = Outlook::boxOf(runner);
    for (const auto& e : world.getEnemies()) {
        if (e->getIsAppear() && Outlook::overlaps(box, Outlook::boxOf(*e))) {
            return "enemy";
        }
    }
    return "projectile";
}

void PlayReport::lookAround(int frame, const LocalPlayer& runner, const LogicManager& world) {
    m_sightings.nextFrame();
    const int cameraX = GameCamera::getInstance()->getX();
    for (const auto& e : world.getEnemies()) {
        if (e->getIsExist() && e->getIsAppear() && onScreen(Outlook::boxOf(*e), cameraX)) {
            m_sightings.note(e.get());
        }
    }
    Outlook::Box body = Outlook::boxOf(runner);
    const int runnerX = (body.left + body.right) / 2;
    const int runnerY = (body.bottom + body.top) / 2;
    m_lastNearProjectileSeen = m_nearProjectileSeen;
    m_nearProjectileSeen = -1;
    long nearest = std::numeric_limits<long>::max();
    auto noteProjectile = [&](const MapObject& p, bool missile) {
        Outlook::Box box = Outlook::boxOf(p);
        if (!onScreen(box, cameraX)) {
            return;
        }
        int seen = m_sightings.note(&p);
        if (missile && m_warningFrom >= 0 && frame - m_warningFrom <= kWarningFrames) {
            seen = std::max(seen, frame - m_warningFrom);
        }
        if (!missile) {
            // A bomb is announced by the bomber that throws it.
            for (const auto& e : world.getEnemies()) {
                Outlook::Box from = Outlook::boxOf(*e);
                if (e->getKind() == kBomberKind && e->getIsExist() && e->getIsAppear() &&
                    std::abs((from.left + from.right) / 2 - (box.left + box.right) / 2) <=
                        kBomberReach &&
                    onScreen(from, cameraX)) {
                    seen = std::max(seen, m_sightings.note(e.get()));
                }
            }
        }
        long dx = (box.left + box.right) / 2 - runnerX;
        long dy = (box.bottom + box.top) / 2 - runnerY;
        if (dx * dx + dy * dy < nearest) {
            nearest = dx * dx + dy * dy;
            m_nearProjectileSeen = seen;
        }
    };
    if (const GameScene* scene = GameScene::defineGameScene; scene && scene->isWarningShown()) {
        if (m_sightings.note(scene) == 0) {
            m_warningFrom = frame;
        }
    }
    const SkillManage* skills = SkillManage::getInstance();
    for (const auto& bomb : skills->getBombs()) {
        if (!bomb->isIdle()) {
            noteProjectile(*bomb, false);
        }
    }
    for (const auto& missile : skills->getEnemyGMissiles()) {
        if (!missile->isIdle()) {
            noteProjectile(*missile, true);
        }
    }
    // Columns come into view at the screen's right edge; what a new map shows at once is seen
    // from its first frame.
    const int front = std::max(0, (cameraX + kReportScreenWidth) / CustomMap::kTileSize);
    while (static_cast<int>(m_columnSeenAt.size()) <= front) {
        m_columnSeenAt.push_back(frame);
    }
}

int PlayReport::seenFrames(const char* cause, int frame, int column, const LocalPlayer& runner,
                           const LogicManager& world) {
    const std::string_view c = cause;
    if (c == "gap" || c == "wall") {
        // A wall stops the runner from the column ahead of it.
        size_t at = static_cast<size_t>(std::max(0, c == "wall" ? column + 1 : column));
        return at < m_columnSeenAt.size() ? frame - m_columnSeenAt[at] : 0;
    }
    if (c == "enemy") {
        Outlook::Box box = Outlook::boxOf(runner);
        int seen = 0;
        for (const auto& e : world.getEnemies()) {
            if (e->getIsAppear() && Outlook::overlaps(box, Outlook::boxOf(*e))) {
                seen = std::max(seen, m_sightings.note(e.get()));
            }
        }
        return seen;
    }
    return std::max({0, m_nearProjectileSeen, m_lastNearProjectileSeen});
}

void PlayReport::event(const char* what, int frame, const char* cause, int column) {
    char text[128];
    std::snprintf(text, sizeof text, "autoplay: %s frame=%d cause=%s column=%d map=%d", what, frame,
                  cause, column, m_mapId);
    m_line.assign(text);
    ld::Log::info(m_line);
}

void PlayReport::watch(int frame, const LocalPlayer& runner, const LogicManager& world, int mapId,
                       bool runOver, bool paused) {
    if (!m_started) {
        begin();
    }
    Role* role = Role::getInstance();
    const int column = runner.mapX / CustomMap::kTileSize;
    char text[192];
    if (mapId != m_mapId) {
        if (m_mapId >= 0) {
            std::snprintf(text, sizeof text, "autoplay: map frame=%d id=%d", frame, mapId);
            m_line.assign(text);
            ld::Log::info(m_line);
        }
        m_mapId = mapId;
        m_bestX = runner.mapX;
        m_bestFrame = frame;
        m_sightings.clear();
        m_columnSeenAt.clear();
        m_warningFrom = -1;
    }
    lookAround(frame, runner, world);
    if (runner.isDead() && !m_wasDead) {
        ++m_deaths;
        m_lastCause = causeOf(runner, world);
        int seen = seenFrames(m_lastCause, frame, column, runner, world);
        m_lastSeenMs = msOf(seen);
        m_lastFair = m_lastSeenMs >= msOf(m_reactionFrames) + kFairMarginMs;
        std::snprintf(text, sizeof text,
                      "autoplay: death frame=%d cause=%s column=%d map=%d seen=%d fair=%s", frame,
                      m_lastCause, column, m_mapId, m_lastSeenMs, m_lastFair ? "yes" : "no");
        m_line.assign(text);
        ld::Log::info(m_line);
    }
    m_wasDead = runner.isDead();
    // A firecracker gone that the autoplay did not set off paid for a hit.
    int daoDan = role->getDaoDan();
    if (daoDan < m_daoDan && !m_ownDaoDan && !runner.isDead()) {
        ++m_hits;
        event("hit", frame, causeOf(runner, world), column);
    }
    m_daoDan = daoDan;
    m_ownDaoDan = false;
    if (role->targetReached && !m_reached) {
        m_reached = true;
        std::snprintf(text, sizeof text, "autoplay: reached frame=%d column=%d map=%d", frame,
                      column, mapId);
        m_line.assign(text);
        ld::Log::info(m_line);
        over(frame, "reached");
    }
    if (runOver) {
        over(frame, "missed");
    }
    if (frame % kFramesPerMinute == 0) {
        std::snprintf(text, sizeof text,
                      "autoplay: minute=%d frame=%d map=%d distance=%d score=%d kills=%d "
                      "redbag=%d deaths=%d",
                      frame / kFramesPerMinute, frame, mapId, role->getDistance(), role->getScore(),
                      role->killCount, role->getRedBag(), m_deaths);
        m_line.assign(text);
        ld::Log::info(m_line);
    }
    // Progress: a runner that stands still while the run plays is stuck for good.
    if (runner.mapX > m_bestX || paused || runner.isDead() || runner.getSprintKind() != 0 ||
        runner.isOnAwardMap()) {
        m_bestX = std::max(m_bestX, runner.mapX);
        m_bestFrame = frame;
    } else if (!m_stuckSaid && !m_over && frame - m_bestFrame >= kStuckFrames) {
        m_stuckSaid = true;
        event("stuck", frame, runner.isStuck() ? "wall" : "still", column);
    }
}

void PlayReport::over(int frame, const char* outcome) {
    if (m_over) {
        return;
    }
    m_over = true;
    const Role* role = Role::getInstance();
    char text[224];
    std::snprintf(text, sizeof text,
                  "autoplay: over frame=%d outcome=%s distance=%d score=%d kills=%d elites=%d "
                  "redbag=%d deaths=%d hits=%d",
                  frame, outcome, role->getDistance(), role->getScore(), role->killCount,
                  role->eliteKillCount, role->getRedBag(), m_deaths, m_hits);
    m_line.assign(text);
    ld::Log::info(m_line);
}
