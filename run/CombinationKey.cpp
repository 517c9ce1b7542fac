#include "run/CombinationKey.h"

void CombinationKey::keyPressed(uint32_t bit) {
    switch (bit) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 32:
            m_state |= bit;
            break;
        default:
            break;
    }
}
