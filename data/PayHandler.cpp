#include "data/PayHandler.h"

#include "data/Analytics.h"
#include "data/DataEvents.h"
#include "data/GameEventData.h"
#include "data/Role.h"
#include "data/UserData.h"
#include "platform/core/Singleton.h"

namespace {

void postWithId(const char* name, int id, int result) {
    GameEventData data{id, result};
    postGameEvent(name, &data);
}

}  // namespace

PayHandler* PayHandler::getInstange() {
    return ld::Singleton<PayHandler>::get([] { return new PayHandler; });
}

void PayHandler::Pay(int id) {
    // The grant and whatever its listeners store for it (a login day, a role) in one commit.
    UserData::Transaction tx;
    allotProduct(id);
    tx.commit();
}

void PayHandler::allotProduct(int id) {
    Role* role = Role::getInstance();
    switch (id) {
        case 1:
            role->buyItem(4, 888);
            role->buyItem(1, 100);
            role->buyItem(2, 5);
            UserData::saveOverbalanceBagGetCount(1);
            break;
        case 2:
            role->buyItem(4, 888);
            role->buyItem(1, 100);
            role->buyItem(2, 5);
            break;
        case 3:
            role->buyItem(4, 8888);
            break;
        case 4:
            postWithId(GameEvents::SystemGiftBagWinClock, 6, 1);
            break;
        case 5: {
            int stamina = UserData::getRoleTiLi();
            if (stamina < UserData::kMaxTiLi) {
                role->buyItem(12, 50 - stamina);
            }
            postGameEvent(GameEvents::TiLiFillEvent);
            break;
        }
        case 6:
            postWithId(GameEvents::SystemGiftBagWinClock, 8, 1);
            break;
        case 7:
            role->buyItem(2, 10);
            role->buyItem(1, 200);
            break;
        case 8:
            for (int r = 1; r <= 3; ++r) {
                UserData::saveRoleId(r, true);
                UserData::saveRoleLevel(r, 100);
            }
            role->buyItem(1, -1);
            break;
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            postWithId(GameEvents::PayCallBackEvent, id, 1);
            break;
        case 15:
            postWithId(GameEvents::SystemGiftBagWinClock, 7, 1);
            break;
        default:
            break;
    }
}

void PayHandler::startLevel(const std::string& name) {
    Analytics::report("levelStart", name);
}

void PayHandler::finishLevel(const std::string& name) {
    Analytics::report("levelFinish", name);
}

void PayHandler::failLevel(const std::string& name) {
    Analytics::report("levelFail", name);
}
