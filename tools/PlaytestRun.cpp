#include "tools/PlaytestRun.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace tool {
namespace {

// The value after " name=" in line, or empty.
std::string field(const std::string& line, const std::string& name) {
    size_t at = line.find(" " + name + "=");
    if (at == std::string::npos) {
        return {};
    }
    at += name.size() + 2;
    return line.substr(at, line.find(' ', at) - at);
}

int number(const std::string& line, const std::string& name) {
    return std::atoi(field(line, name).c_str());
}

}  // namespace

void PlaytestRun::read(const std::string& line) {
    const std::string prefix = "autoplay: ";
    if (line.rfind(prefix, 0) != 0) {
        return;
    }
    std::string what = line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size());
    if (what == "death") {
        deaths.push_back({field(line, "cause"), number(line, "column"), number(line, "map"),
                          number(line, "frame"), number(line, "seen"),
                          field(line, "fair") != "no"});
    } else if (what == "over" && outcome == "unfinished") {
        outcome = field(line, "outcome");
        frames = number(line, "frame");
        distance = number(line, "distance");
        score = number(line, "score");
        kills = number(line, "kills");
        elites = number(line, "elites");
        redBags = number(line, "redbag");
        hits = number(line, "hits");
    } else if (what == "map") {
        ++maps;
    } else if (what == "stuck") {
        stuck = true;
    } else if (what.rfind("minute=", 0) == 0 && outcome == "unfinished") {
        // An endless run that outlives its frames: how far it got.
        frames = number(line, "frame");
        distance = number(line, "distance");
        score = number(line, "score");
        kills = number(line, "kills");
        redBags = number(line, "redbag");
    }
}

int PlaytestRun::unfairDeaths() const {
    return static_cast<int>(
        std::count_if(deaths.begin(), deaths.end(), [](const Death& d) { return !d.fair; }));
}

}  // namespace tool
