#include "platform/render/LineBreak.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ld {
namespace {

struct Codepoint {
    uint32_t cp;
    size_t at;
    size_t len;
};

std::vector<Codepoint> decode(std::string_view text) {
    std::vector<Codepoint> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        len = std::min(len, text.size() - i);
        uint32_t cp = len == 1 ? c : c & (0x3fu >> (len - 1));
        for (size_t k = 1; k < len; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3fu);
        }
        out.push_back({cp, i, len});
        i += len;
    }
    return out;
}

bool isAny(uint32_t cp, std::u32string_view set) {
    return set.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// Marks that may not start a line.
bool closes(uint32_t cp) {
    return isAny(cp, U"，。、！？：；）》」』】〕〉”’…—～·%,.!?:;)]}");
}

// Marks that may not end one.
bool opens(uint32_t cp) {
    return isAny(cp, U"（《「『【〔〈“‘([{");
}

bool isDigit(uint32_t cp) {
    return (cp >= '0' && cp <= '9') || (cp >= 0xFF10 && cp <= 0xFF19);
}

bool isLatin(uint32_t cp) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || isDigit(cp) || cp == '+' ||
           cp == '-' || cp == '_' || cp == 0xD7 /* × */;
}

bool isWide(uint32_t cp) {
    return cp >= 0x2E80;
}

// Whether a line may end between a and b.
bool breakable(uint32_t a, uint32_t b) {
    if (a == '\n' || b == '\n') {
        return false;
    }
    if (closes(b) || opens(a)) {
        return false;
    }
    if (a == ' ') {
        return true;
    }
    if (b == ' ') {
        return false;
    }
    // A number keeps its measure word ("5个", "20发"), and "×" its number.
    if ((isDigit(a) || a == 0xD7) && isWide(b)) {
        return false;
    }
    if (isLatin(a) && isLatin(b)) {
        return false;
    }
    return isWide(a) || isWide(b);
}

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    return s;
}

void breakParagraph(std::string_view text, float maxWidth, const TextMeasure& measure,
                    std::string& out) {
    std::vector<Codepoint> cps = decode(text);
    // Pieces no line may be broken inside.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 1; i <= cps.size(); ++i) {
        if (i == cps.size() || breakable(cps[i - 1].cp, cps[i].cp)) {
            size_t from = cps[start].at;
            size_t to = i == cps.size() ? text.size() : cps[i].at;
            pieces.push_back(text.substr(from, to - from));
            start = i;
        }
    }
    // A Latin piece wider than a whole line (a long path, a word without spaces) is broken
    // where it must, between any two characters, rather than run off the line. A Chinese one
    // is a few characters the rules hold together: it gets a line of its own.
    std::vector<std::string_view> fitted;
    for (std::string_view piece : pieces) {
        std::vector<Codepoint> inner = decode(piece);
        bool wide = std::any_of(inner.begin(), inner.end(),
                                [](const Codepoint& c) { return isWide(c.cp); });
        if (wide || measure(trimSpaces(piece)) <= maxWidth) {
            fitted.push_back(piece);
            continue;
        }
        size_t from = 0;
        for (const Codepoint& c : inner) {
            if (c.at > from && measure(piece.substr(from, c.at + c.len - from)) > maxWidth) {
                fitted.push_back(piece.substr(from, c.at - from));
                from = c.at;
            }
        }
        fitted.push_back(piece.substr(from));
    }
    std::string line;
    std::string trial;
    bool first = true;
    for (std::string_view piece : fitted) {
        trial = line;
        trial += piece;
        if (line.empty() || measure(trimSpaces(trial)) <= maxWidth) {
            line = std::move(trial);
            continue;
        }
        out += first ? "" : "\n";
        out += trimSpaces(line);
        first = false;
        // The space a break falls on goes with the break.
        line.assign(piece.substr(std::min(piece.find_first_not_of(' '), piece.size())));
    }
    if (!line.empty() || first) {
        out += first ? "" : "\n";
        out += trimSpaces(line);
    }
}

}  // namespace

std::string breakLines(std::string_view text, float maxWidth, const TextMeasure& measure) {
    if (maxWidth <= 0 || text.empty()) {
        return std::string(text);
    }
    std::string out;
    size_t from = 0;
    while (true) {
        size_t end = text.find('\n', from);
        breakParagraph(text.substr(from, end == std::string_view::npos ? end : end - from),
                       maxWidth, measure, out);
        if (end == std::string_view::npos) {
            break;
        }
        out += '\n';
        from = end + 1;
    }
    return out;
}

}  // namespace ld
