#pragma once

#include "platform/scene/Node.h"

/// The runner of a run. One exists per run and is published in defaultLocalPlayer while it
/// lives.
class LocalPlayer : public ld::Node {
public:
    /// Valid only while a run scene exists; null otherwise.
    static inline LocalPlayer* defaultLocalPlayer = nullptr;

    static ld::RefPtr<LocalPlayer> create();
    ~LocalPlayer() override;
    bool init() override;

    /// Set by a sprint or a flight; while set, map moves reveal sky platforms. A body probe
    /// that meets solid ground clears it (the map reaches it through RunHooks::boostFlag).
    bool boostFlag = false;

protected:
    LocalPlayer() = default;
};
