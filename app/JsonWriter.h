#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/Value.h"

namespace ld {

/// Writes JSON text, indented by two spaces. Calls must nest properly: key() before each
/// member of an object, values directly inside arrays.
class JsonWriter {
public:
    void beginObject();
    /// An object on one line, as {"a": 1, "b": [2, 3]}; whatever it holds is on that line too.
    void beginInlineObject();
    void endObject();
    void beginArray();
    /// An array on one line, as [1, 2]; whatever it holds is on that line too.
    void beginInlineArray();
    void endArray();
    /// The name of the next object member.
    void key(std::string_view name);

    void value(std::string_view s);
    void value(const char* s) { value(std::string_view(s)); }
    void value(const std::string& s) { value(std::string_view(s)); }
    void value(int64_t n);
    void value(int n) { value(static_cast<int64_t>(n)); }
    /// Whole numbers print without a fraction; NaN and infinities, which JSON cannot hold,
    /// print as null.
    void value(double d);
    /// Floats print in their own shortest form (0.1f as 0.1, not 0.10000000149...).
    void value(float f);
    void value(bool b);
    void null();
    /// An array of numbers laid out perRow to a line (a tile layer one line per row).
    void numberRows(const std::vector<int64_t>& values, size_t perRow);
    /// A value tree: maps as objects (keys sorted), arrays, strings, numbers, booleans, null.
    void value(const ld::Value& v);

    /// The text so far, ending in a newline once the outermost value is complete.
    [[nodiscard]] const std::string& text() const { return m_out; }

    /// s as a JSON string literal. Bytes that are not UTF-8 become U+FFFD.
    [[nodiscard]] static std::string quote(std::string_view s);

private:
    void beforeValue();
    void afterScalar();
    void newline();
    void separate();
    void openContainer(char bracket, bool inlined);
    void closeContainer(char bracket);
    [[nodiscard]] bool oneLine() const { return !m_inline.empty() && m_inline.back(); }

    std::string m_out;
    int m_depth = 0;
    bool m_first = true;         // no member yet at this level
    bool m_afterKey = false;     // the next value follows "key":
    std::vector<bool> m_inline;  // per open container: on one line
};

}  // namespace ld
