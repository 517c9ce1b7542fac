#include "world/SkillManage.h"

#include <cmath>

#include "data/Role.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"
#include "world/GameCamera.h"

namespace {

template <class T>
void rebase(const std::vector<ld::RefPtr<T>>& pool) {
    const GameCamera* camera = GameCamera::getInstance();
    for (const auto& m : pool) {
        if (m->getIsAppear()) {
            // The camera need not be at 0 (the return from the award map puts it where the
            // runner left), so the screen point is turned back into a world point.
            m->setMapXY(static_cast<int>(std::trunc(m->getPositionX())) + camera->getX(),
                        static_cast<int>(std::trunc(m->getPositionY())) + camera->getY());
        }
    }
}

template <class T>
void step(const std::vector<ld::RefPtr<T>>& pool, float dt) {
    for (const auto& m : pool) {
        if (m->getIsAppear()) {
            m->update(dt);
        }
    }
}

template <class T>
int inFlight(const std::vector<ld::RefPtr<T>>& pool) {
    int n = 0;
    for (const auto& m : pool) {
        n += m->getIsAppear() ? 1 : 0;
    }
    return n;
}

template <class T>
void keep(std::vector<ld::RefPtr<T>>& pool, ld::RefPtr<T> member, ld::Vec2 anchor) {
    // A member whose picture is missing is left out; the others still fire.
    if (!member) {
        return;
    }
    member->setAnchorPoint(anchor);
    member->setPosition(0, 0);
    pool.push_back(std::move(member));
}

template <class T>
void release(std::vector<ld::RefPtr<T>>& pool) {
    for (const auto& m : pool) {
        m->disappear();
    }
    pool.clear();
}

}  // namespace

SkillManage* SkillManage::getInstance() {
    return ld::Singleton<SkillManage>::get([] { return new SkillManage; });
}

int SkillManage::commonBulletPicture(int roleId) {
    switch (roleId) {
        case 2:
            return 5;
        case 3:
            return 3;
        default:
            return 1;
    }
}

int SkillManage::advancedBulletPicture(int roleId) {
    switch (roleId) {
        case 1:
            return 2;
        case 2:
            return 6;
        case 3:
            return 4;
        default:
            return 1;
    }
}

void SkillManage::createCommomBullet() {
    release(m_common);
    const int picture = commonBulletPicture(Role::getInstance()->getRoleId());
    for (int i = 0; i < kBulletPoolSize; ++i) {
        keep(m_common, CommonBullet::create(picture), {0.5f, 0.5f});
    }
}

void SkillManage::createAdvancedBullet() {
    release(m_advanced);
    const int picture = advancedBulletPicture(Role::getInstance()->getRoleId());
    for (int i = 0; i < kBulletPoolSize; ++i) {
        keep(m_advanced, CommonBullet::create(picture), {0.5f, 0.5f});
    }
}

void SkillManage::createBomb() {
    release(m_bombs);
    for (int i = 0; i < kBombPoolSize; ++i) {
        keep(m_bombs, SkillBomb::create(), {0, 0});
    }
}

void SkillManage::createEnemyGMissile() {
    release(m_missiles);
    for (int kind = 1; kind <= 3; ++kind) {
        keep(m_missiles, EnemyGMissile::create(kind), {0, 0});
    }
}

void SkillManage::clear() {
    release(m_common);
    release(m_advanced);
    release(m_bombs);
    release(m_missiles);
}

bool SkillManage::fireCommomBullet(int x, int y) {
    for (const auto& b : m_common) {
        if (b->isIdle()) {
            b->releaseSkill(x, y, kBulletPower);
            return true;
        }
    }
    return false;
}

bool SkillManage::fireAdvancedBullet(int x, int y) {
    for (const auto& b : m_advanced) {
        if (b->isIdle()) {
            b->releaseSkill(x, y, kBulletPower);
            return true;
        }
    }
    return false;
}

void SkillManage::fireBomb(int x, int y) {
    for (const auto& b : m_bombs) {
        if (b->isIdle()) {
            b->releaseSkill(x, y);
            return;
        }
    }
}

void SkillManage::fireEnemyGMissile(int x, int y) {
    if (m_missiles.empty()) {
        return;
    }
    const size_t pick = static_cast<size_t>(ld::Random::next()) % m_missiles.size();
    if (m_missiles[pick]->isIdle()) {
        m_missiles[pick]->releaseSkill(x, y);
    }
}

void SkillManage::update(float dt) {
    step(m_common, dt);
    step(m_advanced, dt);
    step(m_bombs, dt);
    step(m_missiles, dt);
}

void SkillManage::reset() {
    rebase(m_common);
    rebase(m_advanced);
    rebase(m_bombs);
    rebase(m_missiles);
}

void SkillManage::resetEnemyGMissile() {
    for (const auto& m : m_missiles) {
        m->disappear();
    }
}

void SkillManage::clearEnemyShots() {
    resetEnemyGMissile();
    for (const auto& b : m_bombs) {
        b->disappear();
    }
}

int SkillManage::countInFlight() const {
    return inFlight(m_common) + inFlight(m_advanced) + inFlight(m_bombs) + inFlight(m_missiles);
}
