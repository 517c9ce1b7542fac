#pragma once

// The XML side of the TMX reader, shared by maps and .tsx tilesets. Internal to platform/:
// it exposes tinyxml2.

#include <tinyxml2.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Numbers.h"
#include "platform/core/Result.h"
#include "platform/formats/Value.h"

namespace ld::tmx {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

inline std::string xmlErrorText(const XMLDocument& doc, std::string_view text) {
    if (doc.ErrorID() == tinyxml2::XML_ERROR_EMPTY_DOCUMENT) {
        return "the file is empty";
    }
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string_view::npos || text[end] != '>') {
        return "the file ends in the middle of the XML: it is truncated";
    }
    switch (doc.ErrorID()) {
        case tinyxml2::XML_ERROR_PARSING:
        case tinyxml2::XML_ERROR_PARSING_ELEMENT:
            return "an element opened here is never closed (is the file truncated?)";
        case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
            return "malformed XML: a closing tag does not match the element opened here";
        case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
            return "malformed attribute";
        default:
            return std::string("malformed XML (") + doc.ErrorName() + ")";
    }
}

inline std::string quoted(const char* s) {
    return std::string("'") + (s ? s : "") + "'";
}

// Reads one file's XML. Errors carry that file's name; `line` is the element being read.
class XmlFile {
public:
    explicit XmlFile(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    const XMLElement* open(std::string_view text, const char* rootName) {
        m_doc.Parse(text.data(), text.size());
        if (m_doc.Error()) {
            fail(m_doc.ErrorLineNum(), xmlErrorText(m_doc, text));
            return nullptr;
        }
        const XMLElement* root = m_doc.RootElement();
        if (!root || std::strcmp(root->Name(), rootName) != 0) {
            fail(root ? root->GetLineNum() : 0, std::string("the root element is ") +
                                                    (root ? quoted(root->Name()) : "missing") +
                                                    ", expected <" + rootName + ">");
            return nullptr;
        }
        return root;
    }

    bool fail(int line, std::string message) {
        if (!error) {
            error = LoadError{m_path, line, std::move(message)};
        }
        return false;
    }
    bool fail(const XMLElement* e, std::string message) {
        return fail(e->GetLineNum(), std::move(message));
    }

    // Attribute readers: a missing optional attribute leaves `out` as it is.
    bool integer(const XMLElement* e, const char* name, int64_t& out, bool required, int64_t min,
                 int64_t max) {
        const char* s = e->Attribute(name);
        if (!s) {
            return !required || fail(e, std::string("<") + e->Name() + "> lacks '" + name + "'");
        }
        int64_t v = 0;
        const char* end = s + std::strlen(s);
        auto [p, ec] = std::from_chars(s, end, v);
        if (ec != std::errc() || p != end || p == s || v < min || v > max) {
            return fail(e, std::string("'") + name + "' of <" + e->Name() + "> is " + quoted(s) +
                               ", expected a whole number from " + std::to_string(min) + " to " +
                               std::to_string(max));
        }
        out = v;
        return true;
    }
    bool integer(const XMLElement* e, const char* name, int& out, bool required, int min = 0,
                 int max = 1 << 30) {
        int64_t v = out;
        bool ok = integer(e, name, v, required, min, max);
        out = static_cast<int>(v);
        return ok;
    }
    bool real(const XMLElement* e, const char* name, double& out) {
        const char* s = e->Attribute(name);
        if (!s) {
            return true;
        }
        double v = 0;
        const char* end = s + std::strlen(s);
        auto [p, ec] = parseDouble(s, end, v);
        // Coordinates and sizes; the bound keeps every later sum and integer reading finite.
        if (ec != std::errc() || p != end || p == s || !(std::abs(v) <= 1e9)) {
            return fail(e, std::string("'") + name + "' of <" + e->Name() + "> is " + quoted(s) +
                               ", expected a number from -1e9 to 1e9");
        }
        out = v;
        return true;
    }

    // A <properties> child of `parent`, if any, into `out`.
    bool properties(const XMLElement* parent, ValueMap& out, int depth = 0) {
        const XMLElement* props = parent->FirstChildElement("properties");
        if (!props) {
            return true;
        }
        if (depth > 16) {
            return fail(props, "properties nested too deeply");
        }
        for (const XMLElement* p = props->FirstChildElement("property"); p;
             p = p->NextSiblingElement("property")) {
            const char* name = p->Attribute("name");
            if (!name) {
                return fail(p, "<property> lacks 'name'");
            }
            std::optional<Value> v = property(p, depth);
            if (!v) {
                return false;
            }
            out[name] = std::move(*v);
        }
        return true;
    }

    std::optional<LoadError> error;

private:
    std::optional<Value> property(const XMLElement* p, int depth) {
        std::string type = p->Attribute("type") ? p->Attribute("type") : "string";
        if (type == "class") {
            ValueMap members;
            if (!properties(p, members, depth + 1)) {
                return std::nullopt;
            }
            return Value(std::move(members));
        }
        // Multi-line strings are written as the element's text instead of 'value'.
        const char* raw = p->Attribute("value");
        if (!raw) {
            raw = p->GetText() ? p->GetText() : "";
        }
        std::string text = raw;
        auto bad = [&](const char* expected) -> std::optional<Value> {
            fail(p, "property " + quoted(p->Attribute("name")) + " has " + type + " value " +
                        quoted(raw) + ", expected " + expected);
            return std::nullopt;
        };
        const char* end = raw + text.size();
        if (type == "int" || type == "object") {
            int64_t v = 0;
            auto [q, ec] = std::from_chars(raw, end, v);
            if (ec != std::errc() || q != end || q == raw) {
                return bad("a whole number");
            }
            return Value(v);
        }
        if (type == "float") {
            double v = 0;
            auto [q, ec] = parseDouble(raw, end, v);
            if (ec != std::errc() || q != end || q == raw || !std::isfinite(v)) {
                return bad("a number");
            }
            return Value(v);
        }
        if (type == "bool") {
            if (text == "true" || text == "1") {
                return Value(true);
            }
            if (text == "false" || text == "0") {
                return Value(false);
            }
            return bad("true or false");
        }
        // string, color ("#AARRGGBB"), file (as written) and any newer type stay text.
        return Value(std::move(text));
    }

    std::string m_path;
    XMLDocument m_doc;
};

}  // namespace ld::tmx
