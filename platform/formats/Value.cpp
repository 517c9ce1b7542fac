#include "platform/formats/Value.h"

#include <charconv>
#include <cstdio>

#include "platform/core/Numbers.h"

namespace ld {
namespace {

const Value& nullValue() {
    static const Value v;
    return v;
}

const ValueArray& emptyArray() {
    static const ValueArray a;
    return a;
}

const ValueMap& emptyMap() {
    static const ValueMap m;
    return m;
}

std::optional<int64_t> parseWhole(const std::string& s) {
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') {
        ++b;
    }
    int64_t v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || b == e) {
        return std::nullopt;
    }
    return v;
}

}  // namespace

Value::Value(uint64_t v) {
    if (v > static_cast<uint64_t>(INT64_MAX)) {
        m_data = v;
    } else {
        m_data = static_cast<int64_t>(v);
    }
}

std::optional<int64_t> Value::toInteger() const {
    switch (type()) {
        case Type::Integer:
            if (m_data.index() == kUnsignedIndex) {
                return std::nullopt;
            }
            return std::get<int64_t>(m_data);
        case Type::Real: {
            // Outside int64 (or NaN) the conversion would be undefined: not an integer.
            double d = std::get<double>(m_data);
            if (!(d > -9.2233720368547758e18 && d < 9.2233720368547758e18)) {
                return std::nullopt;
            }
            return static_cast<int64_t>(d);
        }
        case Type::Bool:
            return std::get<bool>(m_data) ? 1 : 0;
        case Type::String:
            return parseWhole(std::get<std::string>(m_data));
        default:
            return std::nullopt;
    }
}

std::optional<uint64_t> Value::toUnsigned() const {
    if (m_data.index() == kUnsignedIndex) {
        return std::get<uint64_t>(m_data);
    }
    if (type() == Type::Integer && std::get<int64_t>(m_data) >= 0) {
        return static_cast<uint64_t>(std::get<int64_t>(m_data));
    }
    return std::nullopt;
}

std::optional<double> Value::toReal() const {
    switch (type()) {
        case Type::Integer:
            if (m_data.index() == kUnsignedIndex) {
                return static_cast<double>(std::get<uint64_t>(m_data));
            }
            return static_cast<double>(std::get<int64_t>(m_data));
        case Type::Real:
            return std::get<double>(m_data);
        case Type::Bool:
            return std::get<bool>(m_data) ? 1.0 : 0.0;
        case Type::String: {
            const std::string& s = std::get<std::string>(m_data);
            double v = 0;
            auto [p, ec] = parseDouble(s.data(), s.data() + s.size(), v);
            if (ec != std::errc() || p != s.data() + s.size() || s.empty()) {
                return std::nullopt;
            }
            return v;
        }
        default:
            return std::nullopt;
    }
}

std::optional<bool> Value::toBool() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(m_data);
        case Type::Integer:
            return m_data.index() == kUnsignedIndex || std::get<int64_t>(m_data) != 0;
        case Type::Real:
            return std::get<double>(m_data) != 0.0;
        case Type::String: {
            const std::string& s = std::get<std::string>(m_data);
            if (s == "true" || s == "1") {
                return true;
            }
            if (s == "false" || s == "0") {
                return false;
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::string Value::toString() const {
    switch (type()) {
        case Type::String:
            return std::get<std::string>(m_data);
        case Type::Integer:
            if (m_data.index() == kUnsignedIndex) {
                return std::to_string(std::get<uint64_t>(m_data));
            }
            return std::to_string(std::get<int64_t>(m_data));
        case Type::Real: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(m_data));
            return buf;
        }
        case Type::Bool:
            return std::get<bool>(m_data) ? "true" : "false";
        default:
            return {};
    }
}

const ValueArray& Value::asArray() const {
    return isArray() ? *std::get<std::shared_ptr<ValueArray>>(m_data) : emptyArray();
}

const ValueMap& Value::asMap() const {
    return isMap() ? *std::get<std::shared_ptr<ValueMap>>(m_data) : emptyMap();
}

ValueArray& Value::asArray() {
    if (!isArray()) {
        m_data = std::make_shared<ValueArray>();
    }
    auto& p = std::get<std::shared_ptr<ValueArray>>(m_data);
    if (p.use_count() > 1) {
        p = std::make_shared<ValueArray>(*p);
    }
    return *p;
}

ValueMap& Value::asMap() {
    if (!isMap()) {
        m_data = std::make_shared<ValueMap>();
    }
    auto& p = std::get<std::shared_ptr<ValueMap>>(m_data);
    if (p.use_count() > 1) {
        p = std::make_shared<ValueMap>(*p);
    }
    return *p;
}

const Value& Value::operator[](const std::string& key) const {
    const ValueMap& m = asMap();
    auto it = m.find(key);
    return it == m.end() ? nullValue() : it->second;
}

const Value& Value::at(size_t index) const {
    const ValueArray& a = asArray();
    return index < a.size() ? a[index] : nullValue();
}

bool Value::has(const std::string& key) const {
    return asMap().count(key) != 0;
}

bool Value::operator==(const Value& o) const {
    if (type() != o.type()) {
        return false;
    }
    switch (type()) {
        case Type::Array:
            return asArray() == o.asArray();
        case Type::Map:
            return asMap() == o.asMap();
        default:
            return m_data == o.m_data;
    }
}

}  // namespace ld
