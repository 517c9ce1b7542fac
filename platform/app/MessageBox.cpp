#include "platform/app/MessageBox.h"

#include <cstdint>

#include "platform/core/Log.h"

namespace ld {
namespace {

struct State {
    MessageBox::Presenter presenter;
    std::vector<MessageBox::Record> records;
    bool recording = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void MessageBox::show(const std::string& text, const std::string& title) {
    Log::warning("message box \"" + title + "\": " + text);
    State& s = state();
    if (s.recording) {
        s.records.push_back({text, title});
    }
    if (s.presenter) {
        s.presenter(text, title);
    }
}

namespace {

// The length of the UTF-8 sequence at the start of s, or 0 when it is not one (overlong
// forms, surrogates and code points past U+10FFFF are not); the code point in cp.
size_t utf8Length(std::string_view s, uint32_t& cp) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(0);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > s.size()) {
        return 0;
    }
    cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

}  // namespace

std::string MessageBox::printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto escape = [&](std::string_view bytes) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (char c : bytes) {
            auto b = static_cast<unsigned char>(c);
            out += {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
        }
    };
    while (!text.empty()) {
        uint32_t cp = 0;
        size_t n = utf8Length(text, cp);
        if (n == 0) {
            escape(text.substr(0, 1));
            text.remove_prefix(1);
            continue;
        }
        if (cp == '\n') {
            out += '\n';
        } else if (cp == '\t') {
            out += ' ';
        } else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
            escape(text.substr(0, n));
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    return out;
}

void MessageBox::setPresenter(Presenter presenter) {
    state().presenter = std::move(presenter);
}

void MessageBox::setRecording(bool on) {
    state().recording = on;
}

const std::vector<MessageBox::Record>& MessageBox::recorded() {
    return state().records;
}

void MessageBox::clearRecorded() {
    state().records.clear();
}

}  // namespace ld
