#pragma once

#include "platform/core/Assert.h"

namespace ld {

/// What it means when a holder going away finds another value in its slot.
enum class Overlap {
    /// One publisher at a time (the objects of one run): a bug, asserted.
    Bug,
    /// The newest wins (a screen is built while the one it replaces still stands): the older
    /// one leaves the newer's value where it is.
    NewestWins,
};

/// Publishes a value in a class-level slot (a "current object" pointer such as a run's
/// GameScene, or a hook the layer below calls) for as long as the holder lives: set when it is
/// made or on publish(), cleared when it dies or on withdraw().
template <class T, Overlap kOverlap = Overlap::Bug>
class Current {
public:
    explicit Current(T& slot) : m_slot(slot) {}
    Current(T& slot, T value) : m_slot(slot) { publish(value); }
    Current(const Current&) = delete;
    Current& operator=(const Current&) = delete;
    ~Current() { withdraw(); }

    void publish(T value) {
        withdraw();
        m_value = value;
        m_slot = value;
    }
    void withdraw() {
        if (!m_value) {
            return;
        }
        if constexpr (kOverlap == Overlap::Bug) {
            LD_ASSERT(m_slot == m_value);
        }
        if (m_slot == m_value) {
            m_slot = T{};
        }
        m_value = T{};
    }

private:
    T& m_slot;
    T m_value{};
};

}  // namespace ld
