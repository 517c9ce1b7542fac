#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "data/GameEventData.h"
#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "ui/GameEvents.h"

namespace ld::test {

/// Listens to every named game event and keeps what was posted, in order, with the payload
/// copied out (it lives only during the dispatch). It listens after everyone else.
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
        friend std::ostream& operator<<(std::ostream& os, const Posted& p) {
            os << p.name;
            if (p.hasData) {
                os << " {" << p.data.id << ", " << p.data.result << "}";
            }
            return os;
        }
    };

    GameEventRecorder() {
        for (const char* name : GameEvents::kAll) {
            Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name,
                [this, name](EventCustom& e) {
                    Posted p{name, e.getUserData() != nullptr, {}};
                    if (p.hasData) {
                        p.data = *static_cast<GameEventData*>(e.getUserData());
                    }
                    posted.push_back(p);
                },
                kPriority);
        }
    }

    static constexpr int kPriority = 100;

    /// The events posted with that name.
    [[nodiscard]] std::vector<Posted> named(const std::string& name) const {
        std::vector<Posted> out;
        for (const Posted& p : posted) {
            if (p.name == name) {
                out.push_back(p);
            }
        }
        return out;
    }

    static Posted plain(std::string name) { return {std::move(name), false, {}}; }
    static Posted with(std::string name, int id, int result) {
        return {std::move(name), true, {id, result}};
    }

    std::vector<Posted> posted;
};

}  // namespace ld::test
