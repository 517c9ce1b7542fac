#include "run/autoplay/PlayReport.h"

#include <algorithm>
#include <cstdio>

#include "data/Role.h"
#include "platform/core/Log.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/autoplay/Outlook.h"
#include "world/CustomMap.h"

void PlayReport::begin() {
    *this = PlayReport();
    m_started = true;
    m_daoDan = Role::getInstance()->getDaoDan();
    // Room for every line, so that a line written in a steady run allocates nothing.
    m_line.reserve(256);
}

const char* PlayReport::causeOf(const LocalPlayer& runner, const LogicManager& world) {
    if (runner.mapY + 100 < 0) {
        return "gap";
    }
    if (runner.stuck) {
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
    }
    if (runner.dead && !m_wasDead) {
        ++m_deaths;
        m_lastCause = causeOf(runner, world);
        event("death", frame, m_lastCause, column);
    }
    m_wasDead = runner.dead;
    // A firecracker gone that the autoplay did not set off paid for a hit.
    int daoDan = role->getDaoDan();
    if (daoDan < m_daoDan && !m_ownDaoDan && !runner.dead) {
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
                      frame / kFramesPerMinute, frame, mapId, role->distance, role->score,
                      role->killCount, role->redBag, m_deaths);
        m_line.assign(text);
        ld::Log::info(m_line);
    }
    // Progress: a runner that stands still while the run plays is stuck for good.
    if (runner.mapX > m_bestX || paused || runner.dead || runner.sprintKind != 0 ||
        runner.awardFlag) {
        m_bestX = std::max(m_bestX, runner.mapX);
        m_bestFrame = frame;
    } else if (!m_stuckSaid && !m_over && frame - m_bestFrame >= kStuckFrames) {
        m_stuckSaid = true;
        event("stuck", frame, runner.stuck ? "wall" : "still", column);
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
                  frame, outcome, role->distance, role->score, role->killCount,
                  role->eliteKillCount, role->redBag, m_deaths, m_hits);
    m_line.assign(text);
    ld::Log::info(m_line);
}
