#pragma once

#include <utility>

namespace ld {

/// The one way a process-wide object is kept: made on first use by the class itself (whose
/// getInstance() passes a maker, so constructors can stay private) and kept for the life of
/// the process. It is not destroyed during static destruction, where whatever is torn down
/// then might still reach it; destroy() ends it early (tests, shutdown), and the next get()
/// makes a new one.
template <class T>
class Singleton {
public:
    template <class Make>
    [[nodiscard]] static T* get(Make make) {
        T*& p = slot();
        if (!p) {
            p = make();
        }
        return p;
    }
    /// The instance if one was made, else null.
    [[nodiscard]] static T* peek() { return slot(); }
    static void destroy() { delete std::exchange(slot(), nullptr); }

private:
    static T*& slot() {
        static T* p = nullptr;
        return p;
    }
};

}  // namespace ld
