#pragma once

namespace ld {

/// Gives SQLite memory that it hands back to be used again, so that the save read and written
/// in a frame (a shot spent, the best score looked up) asks nothing of the C heap once the game
/// has run a while. Takes effect only before SQLite's first use in the process (the store calls
/// it before opening a file); true when SQLite uses it. Under AddressSanitizer it stays out.
bool useRecyclingSqliteMemory();

}  // namespace ld
