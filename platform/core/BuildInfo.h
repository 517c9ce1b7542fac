#pragma once

#include <string>

namespace ld {

/// Which build this program is: its version and the git commit it was built from.
class BuildInfo {
public:
    [[nodiscard]] static const char* version();
    /// The short commit id, with "-modified" when the tree had uncommitted changes; empty
    /// for a build made outside a git checkout.
    [[nodiscard]] static const char* commit();
    /// "0.1.0 (commit 1a2b3c4d5e6f)", or "0.1.0 (built outside git)".
    [[nodiscard]] static std::string describe();
};

}  // namespace ld
