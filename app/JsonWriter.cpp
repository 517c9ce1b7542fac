#include "app/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/Numbers.h"

namespace ld {

void JsonWriter::newline() {
    m_out += '\n';
    m_out.append(static_cast<size_t>(m_depth) * 2, ' ');
}

// Between members: a line of its own, or a space on a one-line container.
void JsonWriter::separate() {
    if (!m_first) {
        m_out += ',';
    }
    if (!oneLine()) {
        newline();
    } else if (!m_first) {
        m_out += ' ';
    }
    m_first = false;
}

void JsonWriter::beforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (m_depth > 0) {
        separate();
    }
    m_first = false;
}

void JsonWriter::afterScalar() {
    if (m_depth == 0) {
        m_out += '\n';
    }
}

void JsonWriter::key(std::string_view name) {
    separate();
    m_out += quote(name);
    m_out += ": ";
    m_afterKey = true;
}

void JsonWriter::openContainer(char bracket, bool inlined) {
    beforeValue();
    m_out += bracket;
    m_inline.push_back(inlined || oneLine());
    ++m_depth;
    m_first = true;
}

void JsonWriter::closeContainer(char bracket) {
    --m_depth;
    if (!m_first && !oneLine()) {
        newline();
    }
    m_inline.pop_back();
    m_out += bracket;
    m_first = false;
    if (m_depth == 0) {
        m_out += '\n';
    }
}

void JsonWriter::beginObject() {
    openContainer('{', false);
}

void JsonWriter::beginInlineObject() {
    openContainer('{', true);
}

void JsonWriter::endObject() {
    closeContainer('}');
}

void JsonWriter::beginArray() {
    openContainer('[', false);
}

void JsonWriter::beginInlineArray() {
    openContainer('[', true);
}

void JsonWriter::endArray() {
    closeContainer(']');
}

void JsonWriter::numberRows(const std::vector<int64_t>& values, size_t perRow) {
    beforeValue();
    m_out += '[';
    if (!values.empty()) {
        ++m_depth;
        for (size_t i = 0; i < values.size(); ++i) {
            if (perRow == 0 || i % perRow == 0) {
                if (i > 0) {
                    m_out += ',';
                }
                newline();
            } else {
                m_out += ", ";
            }
            m_out += std::to_string(values[i]);
        }
        --m_depth;
        newline();
    }
    m_out += ']';
    afterScalar();
}

void JsonWriter::value(std::string_view s) {
    beforeValue();
    m_out += quote(s);
    afterScalar();
}

void JsonWriter::value(int64_t n) {
    beforeValue();
    m_out += std::to_string(n);
    afterScalar();
}

void JsonWriter::value(double d) {
    beforeValue();
    if (!std::isfinite(d)) {
        m_out += "null";
    } else if (d == std::trunc(d) && std::fabs(d) < 1e15) {
        m_out += std::to_string(static_cast<int64_t>(d));
    } else {
        char buf[32];
        auto [p, ec] = ld::formatShortest(buf, buf + sizeof buf, d);
        m_out.append(buf, p);
    }
    afterScalar();
}

void JsonWriter::value(float f) {
    if (!std::isfinite(f) || (f == std::trunc(f) && std::fabs(f) < 1e15f)) {
        value(static_cast<double>(f));
        return;
    }
    beforeValue();
    char buf[32];
    auto [p, ec] = ld::formatShortest(buf, buf + sizeof buf, f);
    m_out.append(buf, p);
    afterScalar();
}

void JsonWriter::value(bool b) {
    beforeValue();
    m_out += b ? "true" : "false";
    afterScalar();
}

void JsonWriter::null() {
    beforeValue();
    m_out += "null";
    afterScalar();
}

void JsonWriter::value(const ld::Value& v) {
    using T = ld::Value::Type;
    switch (v.type()) {
        case T::Null:
            null();
            break;
        case T::Bool:
            value(*v.toBool());
            break;
        case T::Integer:
            // Exact, unsigned ones above INT64_MAX too.
            beforeValue();
            m_out += v.toString();
            afterScalar();
            break;
        case T::Real:
            value(*v.toReal());
            break;
        case T::String:
            value(v.toString());
            break;
        case T::Array:
            beginArray();
            for (const ld::Value& item : v.asArray()) {
                value(item);
            }
            endArray();
            break;
        case T::Map:
            beginObject();
            for (const auto& [k, item] : v.asMap()) {
                key(k);
                value(item);
            }
            endObject();
            break;
    }
}

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not valid UTF-8.
size_t utf8Length(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        return 0;
    }
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Refuse overlong forms, surrogates and code points past U+10FFFF.
    if ((n == 2 && c < 0xC2) || (n == 3 && c == 0xE0 && b(i + 1) < 0xA0) ||
        (n == 3 && c == 0xED && b(i + 1) >= 0xA0) || (n == 4 && c == 0xF0 && b(i + 1) < 0x90) ||
        (n == 4 && (c > 0xF4 || (c == 0xF4 && b(i + 1) >= 0x90)))) {
        return 0;
    }
    return n;
}

}  // namespace

std::string JsonWriter::quote(std::string_view s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else if (c >= 0x80) {
            size_t n = utf8Length(s, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
                continue;
            }
            out.append(s.substr(i, n));
            i += n;
            continue;
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace ld
