#pragma once

#include <cstdint>

/// Payload of a named game event. It lives on the sender's stack for the dispatch only.
struct GameEventData {
    /// A window id (6, 7, 8), a bundle id (9 to 14) or a tutorial gift (1 to 5).
    int32_t id = 0;
    /// 1: accepted and granted; 2: closed or declined.
    int32_t result = 0;
};

/// Posts a named game event through the engine; every listener has run when it returns.
void postGameEvent(const char* name, GameEventData* data = nullptr);
