#include "data/UserData.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/store/KeyValueStore.h"
#include "support/LogCapture.h"
#include "support/StoreFixture.h"
#include "world/GlobalFun.h"

namespace {

using UserDataTest = ld::test::StoreFixture;

TEST_F(UserDataTest, AFreshInstallationReadsTheDefaults) {
    EXPECT_TRUE(UserData::getMusic());
    EXPECT_TRUE(UserData::getSound());
    EXPECT_TRUE(UserData::getControl());
    EXPECT_EQ(UserData::getMusicVolume(), 100);
    EXPECT_EQ(UserData::getSoundVolume(), 100);
    EXPECT_FALSE(UserData::getReduceFlashing());
    EXPECT_TRUE(UserData::getFirstGame());
    EXPECT_TRUE(UserData::getLoginAwardComplete());
    EXPECT_FALSE(UserData::getIsInfiniteBullet());
    EXPECT_FALSE(UserData::getRoleId(1));
    EXPECT_FALSE(UserData::getRoleId(2));
    EXPECT_EQ(UserData::getRoleLevel(2), 1);
    EXPECT_EQ(UserData::getSelectRoleId(), 1);
    EXPECT_EQ(UserData::getRoleTiLi(), 0);
    EXPECT_EQ(UserData::getAccomplishLevelCount(), 0);
    EXPECT_EQ(UserData::getLoginAwardDate(3), "");
    EXPECT_EQ(UserData::getToDayUserQuestDate(), "");
    EXPECT_EQ(UserData::getFirstRanking(0), 0);
}

TEST_F(UserDataTest, AmmunitionBelowWhatCanBeOwnedReadsAsNoneWithOneWarning) {
    ld::test::LogCapture log;
    auto& store = ld::KeyValueStore::getInstance();
    store.setIntegerForKey("BulletCount", -5);
    store.setIntegerForKey("DaoDanCount", -1);
    EXPECT_EQ(UserData::getBulletCount(), 0);
    EXPECT_EQ(UserData::getDaoDanCount(), 0);
    EXPECT_EQ(UserData::getBulletCount(), 0);
    EXPECT_EQ(log.count("'BulletCount' holds -5"), 1u);
    EXPECT_EQ(log.count("'DaoDanCount' holds -1"), 1u);
    UserData::saveBulletCount(-1);
    EXPECT_EQ(UserData::getBulletCount(), -1);  // unlimited
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(UserDataTest, StaminaAndLevelProgressAreClampedOnWrite) {
    const std::array<std::pair<int, int>, 5> stamina = {
        {{57, 50}, {-3, 0}, {50, 50}, {0, 0}, {23, 23}}};
    for (auto [written, stored] : stamina) {
        UserData::saveRoleTiLi(written);
        EXPECT_EQ(UserData::getRoleTiLi(), stored) << written;
    }
    UserData::saveAccomplishLevelCount(0);
    EXPECT_EQ(UserData::getAccomplishLevelCount(), 1);
    UserData::saveAccomplishLevelCount(-5);
    EXPECT_EQ(UserData::getAccomplishLevelCount(), 1);
    UserData::saveAccomplishLevelCount(12);
    EXPECT_EQ(UserData::getAccomplishLevelCount(), 12);
    // Other values are stored as they come.
    UserData::saveRedBag(-4);
    EXPECT_EQ(UserData::getRedBag(), -4);
}

TEST_F(UserDataTest, VolumesStayWithinAHundredPercentWrittenOrDamaged) {
    const std::array<std::pair<int, int>, 5> volumes = {
        {{0, 0}, {55, 55}, {100, 100}, {130, 100}, {-20, 0}}};
    for (auto [written, read] : volumes) {
        UserData::saveMusicVolume(written);
        UserData::saveSoundVolume(100 - written);
        EXPECT_EQ(UserData::getMusicVolume(), read) << written;
        EXPECT_EQ(UserData::getSoundVolume(), std::clamp(100 - written, 0, 100)) << written;
    }
    ld::KeyValueStore::getInstance().setIntegerForKey("KeyMusicVolume", 900);
    ld::KeyValueStore::getInstance().setIntegerForKey("KeySoundVolume", -900);
    EXPECT_EQ(UserData::getMusicVolume(), 100);
    EXPECT_EQ(UserData::getSoundVolume(), 0);
}

// The sound settings are remembered between reads: each setter, and a store opened anew (a
// save written outside the game in between), must show through.
TEST_F(UserDataTest, TheSoundSettingsFollowTheirSettersAndAStoreOpenedAnew) {
    auto seen = [] {
        UserData::SoundSettings s = UserData::getSoundSettings();
        return std::array<int, 4>{s.music, s.sound, s.musicVolume, s.soundVolume};
    };
    EXPECT_EQ(seen(), (std::array<int, 4>{1, 1, 100, 100}));
    UserData::saveMusic(false);
    EXPECT_EQ(seen(), (std::array<int, 4>{0, 1, 100, 100}));
    UserData::saveSound(false);
    EXPECT_EQ(seen(), (std::array<int, 4>{0, 0, 100, 100}));
    UserData::saveMusicVolume(140);
    EXPECT_EQ(seen(), (std::array<int, 4>{0, 0, 100, 100}));
    UserData::saveMusicVolume(30);
    UserData::saveSoundVolume(-5);
    EXPECT_EQ(seen(), (std::array<int, 4>{0, 0, 30, 0}));
    ld::KeyValueStore::closeInstance();
    {
        auto other = ld::KeyValueStore::open(saveDir.path() / ld::KeyValueStore::kFileName);
        other->setBoolForKey("music", true);
        other->setIntegerForKey("KeySoundVolume", 70);
    }
    EXPECT_EQ(seen(), (std::array<int, 4>{1, 0, 30, 70}));
}

TEST_F(UserDataTest, ADamagedRoleLevelIsReadWithinTheTable) {
    const std::array<std::pair<int, int>, 6> levels = {
        {{0, 1}, {-7, 1}, {1, 1}, {100, 100}, {101, 100}, {5000, 100}}};
    for (auto [stored, read] : levels) {
        UserData::saveRoleLevel(2, stored);
        EXPECT_EQ(UserData::getRoleLevel(2), read) << stored;
    }
}

TEST_F(UserDataTest, RankingTakesOnlyScoresThatBeatTheFourth) {
    struct Case {
        std::array<int, 4> before;
        int score;
        std::array<int, 4> after;
    };
    const Case cases[] = {
        {{900, 800, 700, 600}, 500, {900, 800, 700, 600}},
        {{900, 800, 700, 0}, 500, {900, 800, 700, 500}},
        {{900, 800, 700, 600}, 950, {950, 900, 800, 700}},
        {{900, 800, 700, 600}, 600, {900, 800, 700, 600}},
        {{0, 0, 0, 0}, 1, {1, 0, 0, 0}},
        {{900, 800, 700, 600}, 750, {900, 800, 750, 700}},
    };
    for (const Case& c : cases) {
        UserData::saveRankListData(c.before.data());
        UserData::addInRanking(c.score);
        std::array<int, 4> got{};
        UserData::getRankListData(got.data());
        EXPECT_EQ(got, c.after) << c.score;
    }
}

TEST_F(UserDataTest, RefillClockHalvesRoundTripThroughTheStore) {
    const int64_t clock = 1'420'000'000'000;
    UserData::saveRoleTiLiCountDownLo(GlobalFun::LoInt(clock));
    UserData::saveRoleTiLiCountDownHi(GlobalFun::HiInt(clock));
    EXPECT_EQ(UserData::getRoleTiLiCountDownHi(), 330);
    EXPECT_EQ(static_cast<uint32_t>(UserData::getRoleTiLiCountDownLo()), 2'660'792'320u);
    EXPECT_EQ(GlobalFun::MakeLonglong(UserData::getRoleTiLiCountDownLo(),
                                      UserData::getRoleTiLiCountDownHi()),
              clock);
}

TEST_F(UserDataTest, ClearAllDataResetsTheProfileButKeepsSettingsAndToday) {
    UserData::saveMusic(false);
    UserData::saveRedBag(5000);
    UserData::saveBulletCount(-1);
    UserData::saveInfiniteBullet(true);
    UserData::saveRoleId(3, true);
    UserData::saveRoleLevel(3, 77);
    UserData::saveRoleTiLi(40);
    UserData::saveRoleTiLiCountDownHi(9);
    UserData::saveLoginAwardProgress(4, 2);
    UserData::saveLoginAwardDate(4, "20261223");
    UserData::saveLoginAwardComplete(false);
    UserData::saveToDayDistanceCount(321);
    UserData::saveUserQuestState(2);
    const int ranks[4] = {5, 4, 3, 2};
    UserData::saveRankListData(ranks);

    UserData::clearAllData();

    EXPECT_EQ(UserData::getRedBag(), 0);
    EXPECT_EQ(UserData::getBulletCount(), 0);
    EXPECT_FALSE(UserData::getIsInfiniteBullet());
    EXPECT_TRUE(UserData::getRoleId(1));
    EXPECT_FALSE(UserData::getRoleId(3));
    EXPECT_EQ(UserData::getRoleLevel(3), 1);
    EXPECT_EQ(UserData::getAccomplishLevelCount(), 1);
    EXPECT_EQ(UserData::getRoleTiLi(), 0);
    EXPECT_EQ(UserData::getLoginAwardProgress(4), 0);
    EXPECT_EQ(UserData::getLoginAwardDate(4), "");
    EXPECT_TRUE(UserData::getLoginAwardComplete());
    EXPECT_EQ(UserData::getFirstRanking(0), 0);
    // Untouched.
    EXPECT_FALSE(UserData::getMusic());
    EXPECT_EQ(UserData::getRoleTiLiCountDownHi(), 9);
    EXPECT_EQ(UserData::getToDayDistanceCount(), 321);
    EXPECT_EQ(UserData::getUserQuestState(), 2);
}

TEST_F(UserDataTest, AValueWrittenByOneProcessIsReadByTheNext) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ld::KeyValueStore::closeInstance();
        UserData::saveRedBag(4242);
        UserData::saveLoginAwardDate(2, "20270105");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(UserData::getRedBag(), 4242);
    EXPECT_EQ(UserData::getLoginAwardDate(2), "20270105");
}

}  // namespace
