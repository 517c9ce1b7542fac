#include "world/ObjectWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "platform/action/ActionManager.h"
#include "platform/scene/Director.h"
#include "world/Enemy.h"
#include "world/GameItem.h"

namespace ld {
namespace {

constexpr float kDt = 1.0f / 32;

// The same map's objects twice: one copy stepped through windows, the other whole, as the
// registry stepped them before it had windows. Every frame both must look the same.
class ObjectWindowTest : public test::WorldFixture {
protected:
    struct Objects {
        ObjectWindow<Enemy>::List enemies;
        ObjectWindow<GameItem>::List items;
    };

    static Objects build(bool backwards) {
        Objects o;
        const int kinds[] = {1, 4, 5, 2};
        for (int i = 0; i < 40; ++i) {
            RefPtr<Enemy> e = Enemy::create();
            e->initEnemy(kinds[i % 4], i + 1, 1000 + 96 * i, 144, 1);
            e->setIsExist(true);
            o.enemies.push_back(e);
        }
        const int itemKinds[] = {1, 2, 3, 4, 5, 6, 7, 8};
        for (int i = 0; i < 150; ++i) {
            o.items.push_back(GameItem::create(itemKinds[i % 8], 200 + 24 * i, 300, i + 1));
        }
        if (backwards) {
            std::ranges::reverse(o.enemies);
            std::ranges::reverse(o.items);
        }
        return o;
    }

    template <class T>
    static void expectSame(const typename ObjectWindow<T>::List& windowed,
                           const typename ObjectWindow<T>::List& whole,
                           const ObjectWindow<T>& window, const std::string& where) {
        auto attached = window.attached(windowed);
        for (size_t i = 0; i < whole.size(); ++i) {
            ASSERT_EQ(windowed[i]->getIsAppear(), whole[i]->getIsAppear()) << where << " #" << i;
            ASSERT_EQ(windowed[i]->isVisible(), whole[i]->isVisible()) << where << " #" << i;
            if (windowed[i]->getIsAppear()) {
                const auto* p = &windowed[i];
                ASSERT_TRUE(!attached.empty() && p >= &attached.front() && p <= &attached.back())
                    << where << " #" << i << " attached outside attached()";
            }
        }
    }
};

TEST_F(ObjectWindowTest, SteppingTheWindowDoesWhatSteppingEverythingDoes) {
    struct Case {
        const char* name;
        bool backwards;
        bool moveOne;  // an enemy placed elsewhere mid-run, out of x order
    };
    const Case cases[] = {{"in x order", false, false},
                          {"listed backwards", true, false},
                          {"one moved", false, true}};
    for (const Case& c : cases) {
        Objects windowed = build(c.backwards);
        Objects whole = build(c.backwards);
        ObjectWindow<Enemy> enemyWindow;
        ObjectWindow<GameItem> itemWindow;
        enemyWindow.follow(windowed.enemies);
        itemWindow.follow(windowed.items);
        GameCamera* camera = GameCamera::getInstance();

        // Walk the camera along, then jump back (a revival) onto a big enemy whose picture
        // reaches in from the left, walk on, jump to the start and far ahead.
        std::vector<int> path;
        for (int x = 0; x <= 4000; x += 8) {
            path.push_back(x);
        }
        for (int x = 1500; x <= 2500; x += 8) {
            path.push_back(x);
        }
        path.push_back(0);
        path.push_back(3600);
        for (int x = 3600; x >= 3000; x -= 8) {
            path.push_back(x);
        }
        int previous = 0;
        for (size_t f = 0; f < path.size(); ++f) {
            const std::string where = std::string(c.name) + " frame " + std::to_string(f);
            gameMs += 32;
            camera->x = path[f];
            // Things that happen to both outside the step: a kill, a clear of what is on
            // screen, a move.
            for (Objects* o : {&windowed, &whole}) {
                if (f == 40 || f == 130) {
                    for (const auto& e : o->enemies) {
                        if (e->getIsAppear() && !e->isDying()) {
                            e->setDie(0);
                            break;
                        }
                    }
                }
                if (f == 300) {
                    for (const auto& i : o->items) {
                        if (i->getIsAppear()) {
                            i->disappear();
                            i->setIsExist(false);
                        }
                    }
                }
                if (f == 600) {
                    for (const auto& e : o->enemies) {
                        e->disappear();
                    }
                }
                if (c.moveOne && f == 200) {
                    o->enemies[30]->setMapXY(1700, 144);
                }
            }

            auto enemies = enemyWindow.toStep(windowed.enemies);
            for (const auto& e : enemies) {
                if (e->getIsExist()) {
                    e->update(kDt);
                }
            }
            enemyWindow.stepped(windowed.enemies);
            auto items = itemWindow.toStep(windowed.items);
            for (const auto& i : items) {
                if (i->getIsExist()) {
                    i->update(kDt);
                }
            }
            itemWindow.stepped(windowed.items);
            for (const auto& e : whole.enemies) {
                if (e->getIsExist()) {
                    e->update(kDt);
                }
            }
            for (const auto& i : whole.items) {
                if (i->getIsExist()) {
                    i->update(kDt);
                }
            }
            Director::getInstance()->getActionManager()->update(kDt);

            expectSame<Enemy>(windowed.enemies, whole.enemies, enemyWindow, where + " enemies");
            expectSame<GameItem>(windowed.items, whole.items, itemWindow, where + " items");
            if (HasFatalFailure()) {
                return;
            }
            // In x order and with the camera walking, a frame looks at what is near the
            // screen only (the widest picture is 200 px).
            if (!c.backwards && !c.moveOne && std::abs(path[f] - previous) == 8) {
                for (const auto& e : enemies) {
                    EXPECT_GE(e->getMapX(), path[f] - 208) << where;
                    EXPECT_LE(e->getMapX(), path[f] + 808) << where;
                }
                for (const auto& i : items) {
                    EXPECT_GE(i->getMapX(), path[f] - 208) << where;
                    EXPECT_LE(i->getMapX(), path[f] + 808) << where;
                }
            }
            previous = path[f];
        }
        for (Objects* o : {&windowed, &whole}) {
            for (const auto& e : o->enemies) {
                e->disappear();
            }
            for (const auto& i : o->items) {
                i->disappear();
            }
        }
    }
}

}  // namespace
}  // namespace ld
