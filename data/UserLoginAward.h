#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct StdloginAward;

/// One day of the seven-day login series: 0 locked, 1 claimable, 2 claimed.
class UserLoginAward {
public:
    explicit UserLoginAward(int id);

    /// Sets and stores the progress; becoming claimable records today's date (stored first).
    void changeLoginAwardProgress(int newProgress);
    [[nodiscard]] int getId() const;

    const StdloginAward* award = nullptr;
    int32_t progress = 0;
    std::string date;

private:
    int m_id;
};

/// The login days and the daily unlock: at most one day a calendar day, strictly in order.
class UserLoginAwardMgr {
public:
    UserLoginAwardMgr();

    void setTodayMayAward();
    [[nodiscard]] UserLoginAward* getUserLoginAwardById(int id) const;
    /// The bundle that claims a day whose consumeType is 2 (9 for day 2, 10 for day 5); 0
    /// for every other day.
    [[nodiscard]] static int bundleForDay(int id);
    /// A free day's claim: refused unless it is claimable and no earlier day is.
    bool claimFreeDay(int id);
    /// A bundle day's claim once its bundle was granted: refused unless bundleId is the day's
    /// bundle, the day is claimable and no earlier day is.
    bool claimBundleDay(int id, int bundleId);
    /// Marks the day claimed and grants its three awards in one commit; refused (false,
    /// nothing granted) unless the day is still claimable, or when the store could not keep it.
    bool grantDay(UserLoginAward& day);
    /// Whether the day is the earliest claimable one.
    [[nodiscard]] bool isNextToClaim(int id) const;

    std::vector<std::unique_ptr<UserLoginAward>> days;
    bool mayAward = false;
};
