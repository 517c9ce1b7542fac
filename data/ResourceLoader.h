#pragma once

#include <string>

#include "platform/formats/Value.h"

/// Reads the nine data tables at start-up and hands each to its provider in GameData.
class ResourceLoader {
public:
    /// Reads every table in loading order. Returns 1 when all loaded; 0 when one is missing,
    /// has no "configList" or lacks a column, after reporting which file, row and column
    /// (lastError()). The tables loaded before the broken one stay in place.
    static int LoaderRes();
    [[nodiscard]] static const std::string& lastError();

    static bool ReadStdSkillFn();
    static bool ReadStdLevelFn();
    static bool ReadStdSelectLevelFn();
    static bool ReadRoleFn();
    static bool ReadRolelevelFn();
    static bool ReadQuestFn();
    static bool ReadShopItemFn();
    static bool ReadLoginGiftBag();
    static bool ReadPropertyFn();

    /// The integer under key, unmasked; 0 when it is missing or not a number.
    static int AnalysisInt(const ld::Value& dictionary, const std::string& key);
    /// The text under key; empty when it is missing.
    static std::string AnalysisString(const ld::Value& dictionary, const std::string& key);
};
