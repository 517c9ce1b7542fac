#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "world/CommonBullet.h"
#include "world/EnemyGMissile.h"
#include "world/SkillBomb.h"

/// Every projectile of a run, in four fixed pools built once per run. Firing hands out an idle
/// member; nothing is created or freed while the run plays.
class SkillManage {
public:
    static constexpr int kBulletPoolSize = 18;
    static constexpr int kBombPoolSize = 4;
    static constexpr float kBulletPower = 18;

    static SkillManage* getInstance();

    /// Each builds its pool anew, releasing the previous one. The bullets' pictures follow the
    /// profile's selected role.
    void createCommomBullet();
    void createAdvancedBullet();
    void createBomb();
    void createEnemyGMissile();
    /// Releases all four pools (the end of a run).
    void clear();

    /// False when all common bullets are in flight.
    bool fireCommomBullet(int x, int y);
    bool fireAdvancedBullet(int x, int y);
    /// Nothing when all bombs are falling.
    void fireBomb(int x, int y);
    /// One of the missiles at random; nothing when that one is in flight.
    void fireEnemyGMissile(int x, int y);

    /// Steps every member in flight: common, advanced, bombs, missiles.
    void update(float dt);
    /// After a map change: members in flight keep their place on screen.
    void reset();
    /// Detaches every enemy missile (the runner is revived).
    void resetEnemyGMissile();
    /// Detaches every enemy missile and bomb (the runner arrives on the award map).
    void clearEnemyShots();

    [[nodiscard]] const std::vector<ld::RefPtr<CommonBullet>>& getCommomBullets() const {
        return m_common;
    }
    [[nodiscard]] const std::vector<ld::RefPtr<CommonBullet>>& getAdvancedBullets() const {
        return m_advanced;
    }
    [[nodiscard]] const std::vector<ld::RefPtr<SkillBomb>>& getBombs() const { return m_bombs; }
    [[nodiscard]] const std::vector<ld::RefPtr<EnemyGMissile>>& getEnemyGMissiles() const {
        return m_missiles;
    }
    /// Members in flight in all four pools.
    [[nodiscard]] int countInFlight() const;

    /// Picture numbers of "skill/skill_<n>.png" for a role's shots.
    [[nodiscard]] static int commonBulletPicture(int roleId);
    [[nodiscard]] static int advancedBulletPicture(int roleId);

private:
    SkillManage() = default;

    std::vector<ld::RefPtr<CommonBullet>> m_common;
    std::vector<ld::RefPtr<CommonBullet>> m_advanced;
    std::vector<ld::RefPtr<SkillBomb>> m_bombs;
    std::vector<ld::RefPtr<EnemyGMissile>> m_missiles;
};
