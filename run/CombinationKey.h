#pragma once

#include <cstdint>

#include "platform/core/Current.h"

/// Key bits of a run.
enum KeyBit : uint32_t {
    kKeyJump = 1,
    kKeyAttack = 16,
    kKeyDaoDan = 32,
};

/// The run's key state: the controls set bits, the driver reads them once a frame and clears
/// what it acted on. One exists per run, published in DefaultCombinationKey while it lives.
class CombinationKey {
public:
    /// Valid only while a run scene exists; null otherwise.
    static inline CombinationKey* DefaultCombinationKey = nullptr;

    CombinationKey() = default;
    CombinationKey(const CombinationKey&) = delete;
    CombinationKey& operator=(const CombinationKey&) = delete;

    /// Only 1, 2, 4, 8, 16 and 32 are keys; anything else is ignored.
    void keyPressed(uint32_t bit);
    void keyRelease(uint32_t bits) { m_state &= ~bits; }
    uint32_t removeKey(uint32_t bits) {
        keyRelease(bits);
        return m_state;
    }
    [[nodiscard]] uint32_t getKeyState() const { return m_state; }
    /// True when any of the bits is set.
    [[nodiscard]] bool isKeyDown(uint32_t bits) const { return (m_state & bits) != 0; }

private:
    ld::Current<CombinationKey*> m_published{DefaultCombinationKey, this};
    uint32_t m_state = 0;
};
