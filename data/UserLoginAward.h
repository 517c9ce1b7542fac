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

    /// Sets and stores the progress; becoming claimable records today's date.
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
    /// A free day's claim: refused unless it is claimable and no earlier day is. Days claimed
    /// through a bundle finish with grantDay once the bundle was accepted.
    bool claimFreeDay(int id);
    /// Marks the day claimed and grants its three awards.
    void grantDay(UserLoginAward& day);
    /// Whether the day is the earliest claimable one.
    [[nodiscard]] bool isNextToClaim(int id) const;

    std::vector<std::unique_ptr<UserLoginAward>> days;
    bool mayAward = false;
};
