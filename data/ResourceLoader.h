#pragma once

#include <string>

#include "platform/core/Result.h"
#include "platform/formats/Value.h"

/// Reads the nine data tables at start-up and hands each to its provider in GameData.
class ResourceLoader {
public:
    /// Reads every table in loading order through TableReader: 1 when all loaded; otherwise
    /// the error of the first it refuses, naming its file, line and record (also logged). The
    /// tables loaded before the broken one stay in place.
    [[nodiscard]] static ld::Result<int> LoaderRes();

    /// Each reads one table into its GameData provider: the rows read, or what is wrong.
    static ld::Result<int> ReadStdSkillFn();
    static ld::Result<int> ReadStdLevelFn();
    static ld::Result<int> ReadStdSelectLevelFn();
    static ld::Result<int> ReadRoleFn();
    static ld::Result<int> ReadRolelevelFn();
    static ld::Result<int> ReadQuestFn();
    static ld::Result<int> ReadShopItemFn();
    static ld::Result<int> ReadLoginGiftBag();
    static ld::Result<int> ReadPropertyFn();

    /// The integer under key, unmasked; 0 when it is missing or not a number.
    static int AnalysisInt(const ld::Value& dictionary, const std::string& key);
    /// The text under key; empty when it is missing.
    static std::string AnalysisString(const ld::Value& dictionary, const std::string& key);
};
