#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"

namespace ld {

class JsonWriter;
class KeyValueStore;

/// Every key the store holds, in the order of the store's key table, each as the game reads
/// it (a bool, an integer or a text).
void writeStoreObject(JsonWriter& json, KeyValueStore& store);

/// What the game is showing now: the frame, the wall clock, the scene, the open windows and
/// every button that would take a touch, the run with its runner and world, the profile and
/// the store. Values that do not exist (no run, no runner) are null.
[[nodiscard]] std::string stateDump(int64_t frames);

/// Writes stateDump to path; false, with the reason in the log, when it cannot.
bool writeStateDump(const std::string& path, int64_t frames);

/// Where a script's "tap W T" lands on the running screen: the centre of the button, or
/// nothing (see findOpenButton).
[[nodiscard]] std::optional<Vec2> scriptTapAt(std::string_view window, std::string_view button);

}  // namespace ld
