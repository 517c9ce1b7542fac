#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ld {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

/// A tree of plain values as read from property lists and tile-map properties.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Map };

    Value() = default;
    Value(bool b) : m_data(b) {}
    Value(int v) : m_data(static_cast<int64_t>(v)) {}
    Value(int64_t v) : m_data(v) {}
    /// Kept exact: an integer above INT64_MAX is held unsigned.
    Value(uint64_t v);
    Value(double v) : m_data(v) {}
    Value(const char* s) : m_data(std::string(s)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(ValueArray a) : m_data(std::make_shared<ValueArray>(std::move(a))) {}
    Value(ValueMap m) : m_data(std::make_shared<ValueMap>(std::move(m))) {}

    [[nodiscard]] Type type() const {
        return m_data.index() == kUnsignedIndex ? Type::Integer : static_cast<Type>(m_data.index());
    }
    [[nodiscard]] bool isNull() const { return type() == Type::Null; }
    [[nodiscard]] bool isString() const { return type() == Type::String; }
    [[nodiscard]] bool isArray() const { return type() == Type::Array; }
    [[nodiscard]] bool isMap() const { return type() == Type::Map; }
    [[nodiscard]] bool isNumber() const { return type() == Type::Integer || type() == Type::Real; }

    /// The value as an integer: integers as they are, reals truncated, booleans 0/1, and
    /// strings holding a whole decimal number (optionally signed) by that number. Empty for
    /// an integer above INT64_MAX.
    [[nodiscard]] std::optional<int64_t> toInteger() const;
    /// Integers from 0 to UINT64_MAX; empty for anything else.
    [[nodiscard]] std::optional<uint64_t> toUnsigned() const;
    [[nodiscard]] std::optional<double> toReal() const;
    /// Booleans as they are; numbers as non-zero; strings "true"/"false"/"1"/"0".
    [[nodiscard]] std::optional<bool> toBool() const;
    /// Strings as they are; numbers and booleans in their plain text form.
    [[nodiscard]] std::string toString() const;

    /// Look-ups that return an empty result (or the fallback) for a missing entry or a
    /// value of another kind.
    [[nodiscard]] int64_t intOr(int64_t fallback) const { return toInteger().value_or(fallback); }
    [[nodiscard]] const ValueArray& asArray() const;
    [[nodiscard]] const ValueMap& asMap() const;
    [[nodiscard]] ValueArray& asArray();
    [[nodiscard]] ValueMap& asMap();
    /// The map entry named key, or a null value.
    [[nodiscard]] const Value& operator[](const std::string& key) const;
    /// The array element at index, or a null value.
    [[nodiscard]] const Value& at(size_t index) const;
    [[nodiscard]] bool has(const std::string& key) const;

    bool operator==(const Value& o) const;

private:
    // Arrays and maps are shared so that copies of large trees stay cheap; the mutable
    // accessors copy on write when shared.
    // Integers above INT64_MAX, and only those, are held as uint64_t, so that equal numbers
    // compare equal.
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<ValueArray>,
                 std::shared_ptr<ValueMap>, uint64_t>
        m_data;
    static constexpr size_t kUnsignedIndex = 7;
};

}  // namespace ld
