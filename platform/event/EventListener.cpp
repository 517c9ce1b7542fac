#include "platform/event/EventListener.h"

#include <algorithm>

namespace ld {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne);
}

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(m_claimed.begin(), m_claimed.end(), touchId) != m_claimed.end();
}

RefPtr<EventListenerCustom> EventListenerCustom::create(std::string eventName, Callback callback) {
    return RefPtr<EventListenerCustom>(
        new EventListenerCustom(std::move(eventName), std::move(callback)));
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard);
}

}  // namespace ld
