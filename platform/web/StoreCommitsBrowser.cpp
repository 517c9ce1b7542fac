#include <emscripten.h>

#include "platform/store/StoreCommits.h"

namespace ld {

// The page (web/shell.html) copies the save folder into IndexedDB; copies asked for while one
// is under way are folded into one more after it.
void storeCommitted() {
    EM_ASM({
        if (Module.lanternSaveCommitted)
            Module.lanternSaveCommitted();
    });
}

}  // namespace ld
