#pragma once

namespace ld {

/// Called after every write the store commits to its file. On the desktop the file is durable
/// by then and nothing more is done; in a browser the file lives in memory and this carries it
/// into IndexedDB.
void storeCommitted();

}  // namespace ld
