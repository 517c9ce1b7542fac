#pragma once

#include <string>
#include <vector>

#include "data/GameEventData.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"

namespace ld::test {

/// Listens to the game's named events and keeps what was posted, in order, with the payload
/// copied out (it lives only during the dispatch).
class GameEventRecorder {
public:
    struct Posted {
        std::string name;
        bool hasData = false;
        GameEventData data;
        bool operator==(const Posted& o) const {
            return name == o.name && hasData == o.hasData &&
                   (!hasData || (data.id == o.data.id && data.result == o.data.result));
        }
    };

    GameEventRecorder() {
        for (const char* name :
             {"GameEvent_ChangeRedBagCount", "GameEvent_ChangeTiLiCount", "GameEvent_TiLiFillEvent",
              "GameEvent_SystemGiftBagWinClock", "GameEvent_PayCallBackEvent"}) {
            Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](EventCustom& e) {
                    Posted p{name, e.getUserData() != nullptr, {}};
                    if (p.hasData) {
                        p.data = *static_cast<GameEventData*>(e.getUserData());
                    }
                    posted.push_back(p);
                });
        }
    }

    static Posted plain(std::string name) { return {std::move(name), false, {}}; }
    static Posted with(std::string name, int id, int result) {
        return {std::move(name), true, {id, result}};
    }

    std::vector<Posted> posted;
};

}  // namespace ld::test
