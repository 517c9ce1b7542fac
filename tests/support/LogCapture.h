#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace ld::test {

// Collects warnings while alive, so a test can see what was reported and how often.
class LogCapture {
public:
    LogCapture() {
        m_previous =
            Log::setSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
        Log::setQuiet(true);
    }
    ~LogCapture() {
        Log::setSink(m_previous);
        Log::setQuiet(false);
    }
    [[nodiscard]] size_t count(const std::string& part) const {
        size_t n = 0;
        for (const auto& l : lines) {
            n += l.find(part) != std::string::npos;
        }
        return n;
    }

    std::vector<std::string> lines;

private:
    Log::Sink m_previous;
};

}  // namespace ld::test
