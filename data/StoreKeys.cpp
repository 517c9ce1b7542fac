#include "data/StoreKeys.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

StoreKeyName::StoreKeyName(const StoreKey& key, int n) : m_buf{} {
    if (!key.numbered()) {
        m_view = key.pattern;
        return;
    }
    int len = std::snprintf(m_buf, sizeof m_buf, key.pattern, n);
    m_view = std::string_view(m_buf, len < 0 ? 0 : std::min<size_t>(len, sizeof m_buf - 1));
}

std::string StoreKey::name(int n) const {
    if (!numbered()) {
        return pattern;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

namespace StoreKeys {
namespace {

const StoreKey* const kAll[] = {
    &music,
    &sound,
    &control,
    &musicVolume,
    &soundVolume,
    &reduceFlashing,
    &ghost,
    &language,
    &firstGame,
    &playGameCount,
    &bulletCount,
    &daoDanCount,
    &infiniteBullet,
    &accomplishLevelCount,
    &overbalanceBagGetCount,
    &redBag,
    &buyMagnet,
    &buyShield,
    &buyRedBagDouble,
    &roleId,
    &roleLevel,
    &selectRoleId,
    &roleTiLi,
    &roleTiLiCountDownLo,
    &roleTiLiCountDownHi,
    &latestTimeLo,
    &latestTimeHi,
    &latestDate,
    &loginAwardProgress,
    &loginAwardDate,
    &loginAwardComplete,
    &userQuestDate,
    &userQuestId,
    &userQuestState,
    &toDayPlayGameCount,
    &toDayBuyRedBagDoubleCount,
    &toDayBuyDaoDanCount,
    &toDayBuyAdvancedBulletCount,
    &toDayInToAwardLevelCount,
    &toDayRedBagCount,
    &toDayUseMagnetCount,
    &toDayDistanceCount,
    &toDayBestScore,
    &rankList,
};

}  // namespace

std::span<const StoreKey* const> all() {
    return kAll;
}

std::optional<Found> find(std::string_view name) {
    for (const StoreKey* k : kAll) {
        std::string_view pattern = k->pattern;
        if (!k->numbered()) {
            if (name == pattern) {
                return Found{k, 0};
            }
            continue;
        }
        std::string_view prefix = pattern.substr(0, pattern.find("%d"));
        if (!name.starts_with(prefix)) {
            continue;
        }
        std::string_view digits = name.substr(prefix.size());
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The number as the game writes it: no sign, no leading zeros.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
            digits[0] == '-' || (digits.size() > 1 && digits[0] == '0') || n < k->first ||
            n > k->last) {
            continue;
        }
        return Found{k, n};
    }
    return std::nullopt;
}

}  // namespace StoreKeys
