/*
 * Sends a named event and its payload pointer through the engine's event dispatcher.
 */
#include "data/GameEventData.h"

#include "platform/event/EventDispatcher.h"
#include "platform/scene/Director.h"

void postGameEvent(const char* name, GameEventData* data) {
    ld::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, data);
}
