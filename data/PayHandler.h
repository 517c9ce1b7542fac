#pragma once

#include <string>

/// Grants the fifteen bundles and forwards the campaign's level reports to analytics.
class PayHandler {
public:
    static PayHandler* getInstange();

    /// Grants bundle id at once.
    void Pay(int id);
    /// The grant table; ids outside 1 to 15 do nothing.
    void allotProduct(int id);

    void startLevel(const std::string& name);
    void finishLevel(const std::string& name);
    void failLevel(const std::string& name);

private:
    PayHandler() = default;
};
