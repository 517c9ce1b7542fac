#pragma once

#include <optional>
#include <string>
#include <utility>

namespace ld {

/// What went wrong while reading a file: which file, which line (0 when unknown), and what.
struct LoadError {
    std::string file;
    int line = 0;
    std::string message;

    /// "file:line: message", or "file: message" without a line.
    [[nodiscard]] std::string text() const {
        std::string t = file;
        if (line > 0) {
            t += ":" + std::to_string(line);
        }
        return t + ": " + message;
    }
};

/// A loaded value or the error that stopped it. Loaders return this instead of throwing.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(LoadError error) : m_error(std::move(error)) {}

    [[nodiscard]] bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] T& value() { return *m_value; }
    [[nodiscard]] const T& value() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    [[nodiscard]] const LoadError& error() const { return m_error; }

private:
    std::optional<T> m_value;
    LoadError m_error;
};

}  // namespace ld
