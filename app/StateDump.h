#pragma once

#include <cstdint>
#include <string>

namespace ld {

class JsonWriter;
class KeyValueStore;

/// Every key the store holds, in the order of the store's key table, each as the game reads
/// it (a bool, an integer or a text).
void writeStoreObject(JsonWriter& json, KeyValueStore& store);

/// What the game is showing now: the frame, the wall clock, the scene, the open windows, the
/// run with its runner and world, the profile and the store. Values that do not exist (no
/// run, no runner) are null.
[[nodiscard]] std::string stateDump(int64_t frames);

/// Writes stateDump to path; false, with the reason in the log, when it cannot.
bool writeStateDump(const std::string& path, int64_t frames);

}  // namespace ld
