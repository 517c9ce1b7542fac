#include "run/autoplay/Outlook.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/GameData.h"
#include "data/StdProviders.h"
#include "run/GameScene.h"
#include "run/LocalPlayer.h"
#include "run/LogicManager.h"
#include "run/autoplay/Ground.h"
#include "run/autoplay/RunnerModel.h"
#include "world/CommonBullet.h"
#include "world/EnemyGMissile.h"
#include "world/GameCamera.h"
#include "world/GameItem.h"
#include "world/SkillBomb.h"
#include "world/SkillManage.h"

namespace {

// A frame is 31.25 ms of game time on average.
constexpr double kFrameMs = 31.25;
// Room kept around what is only foreseen (a bomb not dropped yet, a missile not fired).
constexpr int kForeseenMargin = 10;
constexpr int kScreenWidth = 800;

Outlook::Box grown(Outlook::Box b, int by) {
    return {b.left - by, b.bottom - by, b.right + by, b.top + by};
}

// What a player would jump for, by item kind.
int valueOf(int kind, Outlook::Wishes wishes) {
    switch (kind) {
        case kItemFirecracker:
            return 300;  // one hit more
        case kItemShield:
            return 200;
        case kItemFlight:
            return wishes.points ? 500 : 20;
        case kItemScoreBonus:
            return wishes.points ? 100 : 10;
        case kItemSmallScoreBonus:
            return wishes.points ? 50 : 5;
        case kItemSpreadBullets:
            return 50;
        case kItemMagnet:
            return 20;
        case kItemRedPacket:
            return 10;
        default:
            return 0;
    }
}

bool isElite(int kind) {
    return kind == 3 || kind == 4;
}

}  // namespace

Outlook::Box Outlook::boxOf(const MapObject& o) {
    // An edge box carries left, bottom, right, top in the rectangle's four slots.
    EdgeBox off = o.getCollisionOffset();
    return {o.getMapX() + static_cast<int>(off.origin.x),
            o.getMapY() + static_cast<int>(off.origin.y),
            o.getMapX() + static_cast<int>(off.size.width),
            o.getMapY() + static_cast<int>(off.size.height)};
}

bool Outlook::known(const void* thing, const Box& box) {
    if (m_sight.delay <= 0 && !m_sight.screenOnly) {
        return true;
    }
    if (box.left > m_cameraX + kScreenWidth || box.right < m_cameraX) {
        return !m_sight.screenOnly;
    }
    return m_sightings.note(thing) >= m_sight.delay;
}

int Outlook::framesUntil(int ms) const {
    return std::max(1, static_cast<int>(std::ceil((ms - m_now) / kFrameMs)));
}

void Outlook::look(const Ground& ground, const LogicManager& world, const LocalPlayer& runner,
                   const GameScene* scene, int nowMs, Wishes wishes) {
    m_ground = &ground;
    m_now = nowMs;
    const GameCamera* camera = GameCamera::getInstance();
    m_cameraX = camera->getX();
    m_cameraMaxX = camera->maxX;
    m_runnerX = runner.getMapX();
    m_safeUntil = runner.isInvincible() ? framesUntil(runner.getInvincibleEnd()) : 0;
    m_targetCount = 0;
    m_moverCount = 0;
    m_bulletCount = 0;
    m_projectiles = 0;
    m_avoidCount = 0;
    m_goodieCount = 0;
    m_steerClear = wishes.avoidSprint;
    m_sightings.nextFrame();
    for (const auto& item : world.getItems()) {
        if (!item->getIsExist() || !item->getIsAppear() || !known(item.get(), boxOf(*item))) {
            continue;
        }
        int kind = item->getKind();
        if (kind == kItemSprint && wishes.avoidSprint) {
            if (m_avoidCount < static_cast<int>(m_avoid.size())) {
                m_avoid[static_cast<size_t>(m_avoidCount++)] = boxOf(*item);
            }
        } else if (int value = valueOf(kind, wishes);
                   value > 0 && m_goodieCount < static_cast<int>(m_goodies.size())) {
            m_goodies[static_cast<size_t>(m_goodieCount++)] = {boxOf(*item), value};
        }
    }

    const SkillManage* skills = SkillManage::getInstance();
    int bombSpeed = -1;  // the fall speed of the bomb the next drop takes; -1 when none is free
    for (const auto& bomb : skills->getBombs()) {
        if (bomb->isIdle()) {
            bombSpeed = bombSpeed < 0 ? bomb->getFallSpeed() : bombSpeed;
            continue;
        }
        if (!known(bomb.get(), boxOf(*bomb))) {
            continue;
        }
        addBomb(bomb->getMapX(), bomb->getMapY(), bomb->getFallSpeed(), 1);
        ++m_projectiles;
    }
    for (const auto& missile : skills->getEnemyGMissiles()) {
        if (!missile->isIdle() && known(missile.get(), boxOf(*missile))) {
            addMissile(missile->getMapX(), missile->getMapY(), missile->getSpeed(), 1);
            ++m_projectiles;
        }
    }
    // The warning sign: a missile at its height from 600 px ahead, half a second later.
    if (scene && scene->isWarningShown() && known(scene, {m_cameraX, 0, m_cameraX, 0})) {
        int in = framesUntil(scene->getLastMissileTime() + GameScene::kMissileAt);
        addMissile(m_runnerX + LocalPlayer::kSpeed * in + 600, scene->getMissileY(), 16, in + 1);
    }

    for (const auto& e : world.getEnemies()) {
        if (!e->getIsExist() || !e->getIsAppear() || e->isDying() ||
            m_targetCount == static_cast<int>(m_targets.size()) || !known(e.get(), boxOf(*e))) {
            continue;
        }
        Target& t = m_targets[static_cast<size_t>(m_targetCount++)];
        t.enemy = e.get();
        t.box = boxOf(*e);
        t.kind = e->getKind();
        t.fallsAt = kNever;
    }

    const StdSkill* skill =
        GameData::pStdSkillProvider ? GameData::pStdSkillProvider->getStdSkillByID(1) : nullptr;
    m_bulletVx = static_cast<float>(skill ? skill->speed : 0) + SkillManage::kBulletPower * 0.2f;
    if (runner.getSprintKind() != 0) {
        m_bulletVx += CommonBullet::kSprintBonus;
    }
    m_idleBullet = false;
    for (const auto* pool : {&skills->getCommomBullets(), &skills->getAdvancedBullets()}) {
        for (const auto& b : *pool) {
            if (b->isIdle()) {
                m_idleBullet = true;
            } else if (m_bulletCount < static_cast<int>(m_bullets.size())) {
                m_bullets[static_cast<size_t>(m_bulletCount++)] = {static_cast<float>(b->getMapX()),
                                                                   static_cast<float>(b->getMapY()),
                                                                   b->getHorizontalSpeed(),
                                                                   b->getVerticalSpeed(),
                                                                   b->getGravity(),
                                                                   true};
            }
        }
    }
    settle(m_bullets.data(), m_bulletCount, 1);

    // A bomber on screen drops a bomb every second while it stands.
    for (int i = 0; i < m_targetCount && bombSpeed >= 0; ++i) {
        const Target& t = m_targets[static_cast<size_t>(i)];
        if (t.kind != 3) {
            continue;
        }
        int at = framesUntil(t.enemy->getLastBombTime() + Enemy::kBombInterval);
        int every = framesUntil(m_now + Enemy::kBombInterval);
        for (; at <= kHorizon && at <= t.fallsAt; at += every) {
            addBomb(t.enemy->getMapX() + 20, t.enemy->getMapY() - 30, 14, at);
        }
    }
}

Outlook::Mover* Outlook::newMover(int from) {
    if (m_moverCount == static_cast<int>(m_movers.size()) || from > kHorizon) {
        return nullptr;
    }
    Mover& m = m_movers[static_cast<size_t>(m_moverCount++)];
    m.from = from;
    m.until = kHorizon;
    return &m;
}

void Outlook::addBomb(int x, int y, int fallSpeed, int from) {
    Mover* mover = newMover(from);
    if (!mover) {
        return;
    }
    Mover& m = *mover;
    int margin = from > 1 ? kForeseenMargin : 2;
    for (int t = from; t <= kHorizon; ++t) {
        SkillBomb::fall(y, fallSpeed);
        // It bursts on what it meets, before it can hit the runner in that frame.
        if (m_ground->solidAt(x + SkillBomb::kProbe, y + SkillBomb::kProbe, Ground::kShot) ||
            y + SkillBomb::kSize < 0) {
            m.until = t - 1;
            break;
        }
        m.track[static_cast<size_t>(t)] =
            grown({x, y, x + SkillBomb::kSize, y + SkillBomb::kSize}, margin);
    }
}

void Outlook::addMissile(int x, int y, int speed, int from) {
    Mover* mover = newMover(from);
    if (!mover) {
        return;
    }
    Mover& m = *mover;
    int margin = from > 1 ? kForeseenMargin : 2;
    for (int t = from; t <= kHorizon; ++t) {
        EnemyGMissile::fly(x, speed);
        m.track[static_cast<size_t>(t)] =
            grown({x, y, x + EnemyGMissile::kWidth, y + EnemyGMissile::kHeight}, margin);
    }
}

bool Outlook::stepBullet(Bullet& b, int t) const {
    // Off the screen it is put away before it moves.
    int camera = std::min(m_cameraX + LocalPlayer::kSpeed * t, std::max(m_cameraMaxX, 0));
    if (b.x > static_cast<float>(camera + kScreenWidth) || b.x + 48 < static_cast<float>(camera) ||
        b.y + 48 < 0 || b.y > 480) {
        return false;
    }
    // The positions stay whole numbers, as the world's are.
    int x = static_cast<int>(b.x);
    int y = static_cast<int>(b.y);
    CommonBullet::stepArc(x, y, b.vx, b.vy, b.gravity);
    b.x = static_cast<float>(x);
    b.y = static_cast<float>(y);
    return !m_ground->solidAt(x, y, Ground::kShot);
}

void Outlook::settle(Bullet* bullets, int count, int fromFrame) {
    for (int t = fromFrame; t <= kHorizon; ++t) {
        bool any = false;
        for (int i = 0; i < count; ++i) {
            Bullet& b = bullets[i];
            if (!b.alive) {
                continue;
            }
            if (!stepBullet(b, t)) {
                b.alive = false;
                continue;
            }
            any = true;
            Box box{static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.x) + 48,
                    static_cast<int>(b.y) + 48};
            for (int e = 0; e < m_targetCount; ++e) {
                Target& target = m_targets[static_cast<size_t>(e)];
                if (target.kind != 5 && target.fallsAt >= t && overlaps(box, target.box)) {
                    target.fallsAt = std::min(target.fallsAt, t);
                    b.alive = false;
                    break;
                }
            }
        }
        if (!any) {
            return;
        }
    }
}

Outlook::Shot Outlook::aim(int runnerX, int runnerY) const {
    Shot shot;
    if (!m_idleBullet) {
        return shot;
    }
    Bullet b{static_cast<float>(runnerX + 80), static_cast<float>(runnerY + 40), m_bulletVx,
             SkillManage::kBulletPower,        SkillManage::kBulletPower / 12,   true};
    for (int t = 1; t <= kHorizon; ++t) {
        if (!stepBullet(b, t)) {
            return shot;
        }
        Box box{static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.x) + 48,
                static_cast<int>(b.y) + 48};
        for (int e = 0; e < m_targetCount; ++e) {
            const Target& target = m_targets[static_cast<size_t>(e)];
            if (target.kind != 5 && target.fallsAt >= t && overlaps(box, target.box)) {
                // Worth a bullet only when none in flight fells it first.
                if (target.fallsAt > t) {
                    shot.target = e;
                    shot.frame = t;
                }
                return shot;
            }
        }
    }
    return shot;
}

void Outlook::expect(const Shot& shot) {
    if (shot.target >= 0) {
        Target& t = m_targets[static_cast<size_t>(shot.target)];
        t.fallsAt = std::min(t.fallsAt, shot.frame);
    }
}

bool Outlook::harms(const RunnerModel& body, int t) const {
    Box runner{body.left(), body.bottom(), body.right(), body.top()};
    for (int i = 0; m_steerClear && i < m_avoidCount; ++i) {
        if (overlaps(runner, m_avoid[static_cast<size_t>(i)])) {
            return true;
        }
    }
    if (t < m_safeUntil) {
        return false;
    }
    for (int i = 0; i < m_targetCount; ++i) {
        const Target& e = m_targets[static_cast<size_t>(i)];
        // Met in the frame it falls, the runner is hit before the bullet lands.
        if (e.fallsAt >= t && overlaps(runner, grown(e.box, 2))) {
            return true;
        }
    }
    for (int i = 0; i < m_moverCount; ++i) {
        const Mover& m = m_movers[static_cast<size_t>(i)];
        if (t >= m.from && t <= m.until && overlaps(runner, m.track[static_cast<size_t>(t)])) {
            return true;
        }
    }
    return false;
}

int Outlook::worth(RunnerModel body, bool jumpNow, int frames) const {
    uint64_t taken = 0;
    int value = 0;
    bool left = !body.grounded();
    for (int t = 1; t <= frames; ++t) {
        if (body.step(jumpNow && t == 1, *m_ground) != RunnerModel::kAlive) {
            break;
        }
        Box runner{body.left(), body.bottom(), body.right(), body.top()};
        for (int i = 0; i < m_goodieCount; ++i) {
            uint64_t bit = uint64_t{1} << i;
            const Goodie& g = m_goodies[static_cast<size_t>(i)];
            if (!(taken & bit) && overlaps(runner, g.box)) {
                taken |= bit;
                value += g.value;
            }
        }
        left = left || !body.grounded();
        if (left && body.grounded()) {
            break;
        }
    }
    return value;
}

int Outlook::standing() const {
    int n = 0;
    for (int i = 0; i < m_targetCount; ++i) {
        n += m_targets[static_cast<size_t>(i)].fallsAt == kNever ? 1 : 0;
    }
    return n;
}

int Outlook::standingElites() const {
    int n = 0;
    for (int i = 0; i < m_targetCount; ++i) {
        const Target& t = m_targets[static_cast<size_t>(i)];
        n += t.fallsAt == kNever && isElite(t.kind) ? 1 : 0;
    }
    return n;
}
