#include "data/Analytics.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/files/FileUtils.h"
#include "platform/store/KeyValueStore.h"

namespace {

struct State {
    bool started = false;
    std::string appKey;
    std::string channel;
    Analytics::Sink sink = &Analytics::appendToFile;
};

State& state() {
    static State s;
    return s;
}

bool validKey(const std::string& key) {
    if (key.size() != 24) {
        return false;
    }
    for (char c : key) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.pop_back();
    }
    size_t start = 0;
    while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) {
        ++start;
    }
    return s.substr(start);
}

}  // namespace

void Analytics::start(const std::string& appKey, const std::string& channel) {
    State& s = state();
    if (!validKey(appKey)) {
        ld::Log::warning(
            "analytics: the application key is not 24 hexadecimal characters; "
            "reports are dropped");
        s.started = false;
        return;
    }
    s.started = true;
    s.appKey = appKey;
    s.channel = channel;
}

std::string Analytics::configuredKey() {
    if (const char* env = std::getenv("LANTERN_DASH_ANALYTICS_KEY"); env && *env) {
        return trimmed(env);
    }
    auto file = ld::FileUtils::getInstance().readFile("config/analytics.key");
    return file ? trimmed(file.value()) : std::string();
}

void Analytics::end() {
    state().started = false;
}

bool Analytics::isStarted() {
    return state().started;
}

void Analytics::report(const std::string& kind, const std::string& level) {
    State& s = state();
    if (!s.started || !s.sink) {
        return;
    }
    s.sink(Report{ld::Clock::nowMillis(), kind, level, s.appKey, s.channel});
}

Analytics::Sink Analytics::setSink(Sink sink) {
    std::swap(state().sink, sink);
    return sink;
}

void Analytics::appendToFile(const Report& r) {
    const ld::KeyValueStore& store = ld::KeyValueStore::getInstance();
    // A session that keeps nothing leaves the save folder as it found it.
    if (!store.isPersistent()) {
        return;
    }
    auto path = store.file().parent_path() / "analytics.jsonl";
    std::ofstream out(path, std::ios::app);
    if (!out) {
        return;  // fire and forget: a report that cannot be written is dropped
    }
    out << "{\"time\":" << r.time << ",\"kind\":" << jsonString(r.kind)
        << ",\"level\":" << jsonString(r.level) << ",\"appKey\":" << jsonString(r.appKey)
        << ",\"channel\":" << jsonString(r.channel) << "}\n";
}
