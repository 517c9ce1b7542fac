#include "platform/core/BuildInfo.h"

namespace ld {

const char* BuildInfo::version() {
    return LD_VERSION;
}

std::string BuildInfo::describe() {
    std::string c = commit();
    return std::string(version()) + (c.empty() ? " (built outside git)" : " (commit " + c + ")");
}

}  // namespace ld
