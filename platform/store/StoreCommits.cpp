#include "platform/store/StoreCommits.h"

namespace ld {

void storeCommitted() {}

}  // namespace ld
