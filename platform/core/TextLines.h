#pragma once

#include <string_view>

namespace ld {

/// The lines of a text file one at a time, each without what follows a '#' (a comment), and
/// the number of the line last given (from 1), for messages. A last line without its '\n' is a
/// line too.
class CommentedLines {
public:
    explicit CommentedLines(std::string_view text) : m_text(text) {}

    /// The next line into `line`; false after the last.
    bool next(std::string_view& line) {
        if (m_pos > m_text.size()) {
            return false;
        }
        size_t nl = m_text.find('\n', m_pos);
        size_t end = nl == std::string_view::npos ? m_text.size() : nl;
        line = m_text.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        ++m_number;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        return true;
    }
    [[nodiscard]] int number() const { return m_number; }

private:
    std::string_view m_text;
    size_t m_pos = 0;
    int m_number = 0;
};

}  // namespace ld
