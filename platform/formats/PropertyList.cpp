#include "platform/formats/PropertyList.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>

#include "platform/core/Numbers.h"
#include "platform/files/FileUtils.h"
#include "platform/formats/XmlText.h"

namespace ld {
namespace {

using tinyxml2::XMLElement;
using tinyxml2::XMLNode;

struct Reader {
    const std::string& file;
    LoadError error;
    PropertyList::Lines* lines = nullptr;
    std::string path;  // of the value being read, while lines are kept

    // Records where the value at path + '/' + step starts and makes that its path; the
    // returned length puts the path back.
    size_t enter(const XMLElement* e, std::string_view step) {
        size_t back = path.size();
        if (lines) {
            if (back > 0) {
                path += '/';
            }
            path += step;
            (*lines)[path] = e->GetLineNum();
        }
        return back;
    }
    void leave(size_t back) {
        if (lines) {
            path.resize(back);
        }
    }

    bool fail(const XMLNode* at, std::string message) {
        error = LoadError{file, at ? at->GetLineNum() : 0, std::move(message)};
        return false;
    }

    // All text of an element; comments are skipped, child elements are an error.
    bool text(const XMLElement* e, std::string& out) {
        out.clear();
        for (const XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
            if (const auto* t = n->ToText()) {
                out += t->Value();
            } else if (n->ToElement()) {
                return fail(
                    n, std::string("unexpected <") + n->Value() + "> inside <" + e->Name() + ">");
            }
        }
        return true;
    }

    bool leaf(const XMLElement* e) {
        for (const XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
            if (n->ToElement() || (n->ToText() && !blank(n->Value()))) {
                return fail(n, std::string("<") + e->Name() + "> must be empty");
            }
        }
        return true;
    }

    static bool blank(std::string_view s) {
        for (char c : s) {
            if (!std::isspace(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        return true;
    }

    static std::string_view trim(std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
            s.remove_prefix(1);
        }
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
            s.remove_suffix(1);
        }
        return s;
    }

    bool integer(const XMLElement* e, Value& out) {
        std::string raw;
        if (!text(e, raw)) {
            return false;
        }
        std::string_view s = trim(raw);
        bool negative = false;
        if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
            negative = s.front() == '-';
            s.remove_prefix(1);
        }
        int base = 10;
        if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
            base = 16;
            s.remove_prefix(2);
        }
        uint64_t magnitude = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
        if (s.empty() || ec == std::errc::invalid_argument || p != s.data() + s.size()) {
            return fail(e, "malformed integer '" + raw + "'");
        }
        // Other writers use the whole of -2^63 .. 2^64-1.
        if (ec == std::errc::result_out_of_range ||
            (negative && magnitude > uint64_t(INT64_MAX) + 1)) {
            return fail(e, "integer out of range '" + raw + "'");
        }
        out = negative ? Value(static_cast<int64_t>(0 - magnitude)) : Value(magnitude);
        return true;
    }

    bool real(const XMLElement* e, Value& out) {
        std::string raw;
        if (!text(e, raw)) {
            return false;
        }
        std::string_view s = trim(raw);
        // from_chars takes no leading '+', which other writers may emit.
        if (s.size() > 1 && s.front() == '+' && s[1] != '-') {
            s.remove_prefix(1);
        }
        double v = 0;
        auto [p, ec] = parseDouble(s.data(), s.data() + s.size(), v);
        if (s.empty() || ec == std::errc::invalid_argument || p != s.data() + s.size()) {
            return fail(e, "malformed real '" + raw + "'");
        }
        if (ec == std::errc::result_out_of_range) {
            return fail(e, "real out of range '" + raw + "'");
        }
        out = v;
        return true;
    }

    bool data(const XMLElement* e, Value& out) {
        std::string raw;
        if (!text(e, raw)) {
            return false;
        }
        std::string packed;
        packed.reserve(raw.size());
        size_t padding = 0;
        for (char c : raw) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                continue;
            }
            bool alphabet = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/';
            if ((c == '=' && packed.size() % 4 >= 2) || (alphabet && padding == 0)) {
                padding += c == '=';
                packed += c;
                continue;
            }
            return fail(e, "malformed base64 in <data>");
        }
        if (packed.size() % 4 != 0) {
            return fail(e, "malformed base64 in <data> (length not a multiple of 4)");
        }
        out = std::move(packed);
        return true;
    }

    // Containers hold elements only; stray text means the file is not what it claims.
    bool onlyElements(const XMLElement* e) {
        for (const XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
            if (n->ToText() && !blank(n->Value())) {
                return fail(n, std::string("unexpected text in <") + e->Name() + ">");
            }
        }
        return true;
    }

    bool dict(const XMLElement* e, Value& out) {
        if (!onlyElements(e)) {
            return false;
        }
        ValueMap map;
        const XMLElement* c = e->FirstChildElement();
        while (c) {
            if (std::strcmp(c->Name(), "key") != 0) {
                return fail(c, std::string("expected <key> in <dict>, found <") + c->Name() + ">");
            }
            std::string key;
            if (!text(c, key)) {
                return false;
            }
            const XMLElement* v = c->NextSiblingElement();
            if (!v || std::strcmp(v->Name(), "key") == 0) {
                return fail(c, "key '" + key + "' has no value");
            }
            Value value;
            size_t back = enter(v, key);
            if (!element(v, value)) {
                return false;
            }
            leave(back);
            map[key] = std::move(value);
            c = v->NextSiblingElement();
        }
        out = std::move(map);
        return true;
    }

    bool array(const XMLElement* e, Value& out) {
        if (!onlyElements(e)) {
            return false;
        }
        ValueArray items;
        for (const XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value value;
            size_t back = lines ? enter(c, std::to_string(items.size())) : 0;
            if (!element(c, value)) {
                return false;
            }
            leave(back);
            items.push_back(std::move(value));
        }
        out = std::move(items);
        return true;
    }

    bool element(const XMLElement* e, Value& out) {
        const char* name = e->Name();
        if (std::strcmp(name, "dict") == 0) {
            return dict(e, out);
        }
        if (std::strcmp(name, "array") == 0) {
            return array(e, out);
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            std::string s;
            if (!text(e, s)) {
                return false;
            }
            out = std::strcmp(name, "date") == 0 ? std::string(trim(s)) : std::move(s);
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            return integer(e, out);
        }
        if (std::strcmp(name, "real") == 0) {
            return real(e, out);
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out = std::strcmp(name, "true") == 0;
            return leaf(e);
        }
        if (std::strcmp(name, "data") == 0) {
            return data(e, out);
        }
        if (std::strcmp(name, "key") == 0) {
            return fail(e, "<key> outside a <dict>");
        }
        return fail(e, std::string("unknown element <") + name + ">");
    }
};

std::string xmlProblem(const tinyxml2::XMLDocument& doc) {
    switch (doc.ErrorID()) {
        case tinyxml2::XML_ERROR_EMPTY_DOCUMENT:
            return "empty file (no XML element)";
        case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
            return "mismatched closing tag";
        case tinyxml2::XML_ERROR_PARSING_ELEMENT:
            return "broken element";
        case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE:
            return "broken attribute";
        case tinyxml2::XML_ERROR_PARSING_TEXT:
            return "broken text";
        case tinyxml2::XML_ERROR_PARSING_CDATA:
            return "broken CDATA section";
        case tinyxml2::XML_ERROR_PARSING_COMMENT:
            return "broken comment";
        case tinyxml2::XML_ERROR_PARSING_DECLARATION:
            return "broken XML declaration";
        case tinyxml2::XML_ERROR_PARSING:
            return "truncated file or unclosed element";
        case tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED:
            return "elements nested too deeply";
        default:
            return doc.ErrorName();
    }
}

void escapeXml(std::string& out, std::string_view text) {
    out += xmlEscaped(text, false);
}

void writeValue(std::string& out, const Value& v, int depth) {
    const std::string indent(static_cast<size_t>(depth), '\t');
    switch (v.type()) {
        case Value::Type::Null:
            return;
        case Value::Type::Bool:
            out += indent + (*v.toBool() ? "<true/>\n" : "<false/>\n");
            return;
        case Value::Type::Integer:
            out += indent + "<integer>" + v.toString() + "</integer>\n";
            return;
        case Value::Type::Real: {
            char buf[64];
            auto r = formatShortest(buf, buf + sizeof buf, *v.toReal());
            out += indent + "<real>" + std::string(buf, r.ptr) + "</real>\n";
            return;
        }
        case Value::Type::String:
            out += indent + "<string>";
            escapeXml(out, v.toString());
            out += "</string>\n";
            return;
        case Value::Type::Array:
            if (v.asArray().empty()) {
                out += indent + "<array/>\n";
                return;
            }
            out += indent + "<array>\n";
            for (const Value& e : v.asArray()) {
                writeValue(out, e, depth + 1);
            }
            out += indent + "</array>\n";
            return;
        case Value::Type::Map:
            if (v.asMap().empty()) {
                out += indent + "<dict/>\n";
                return;
            }
            out += indent + "<dict>\n";
            // std::map keeps the keys in byte order.
            for (const auto& [key, e] : v.asMap()) {
                if (e.isNull()) {
                    continue;
                }
                out += indent + "\t<key>";
                escapeXml(out, key);
                out += "</key>\n";
                writeValue(out, e, depth + 1);
            }
            out += indent + "</dict>\n";
            return;
    }
}

}  // namespace

Result<Value> PropertyList::parse(std::string_view data, const std::string& name, Lines* lines) {
    if (data.substr(0, 6) == "bplist") {
        return LoadError{name, 1, "binary property list (only XML plists are read)"};
    }
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(data.data(), data.size()) != tinyxml2::XML_SUCCESS) {
        return LoadError{name, std::max(1, doc.ErrorLineNum()),
                         "not well-formed XML: " + xmlProblem(doc)};
    }
    const XMLElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Name(), "plist") != 0) {
        return LoadError{
            name, root ? root->GetLineNum() : 1,
            root ? std::string("root element is <") + root->Name() + ">, expected <plist>"
                 : std::string("no <plist> root element")};
    }
    const XMLElement* top = root->FirstChildElement();
    if (!top) {
        return LoadError{name, root->GetLineNum(), "<plist> holds no value"};
    }
    if (const XMLElement* extra = top->NextSiblingElement()) {
        return LoadError{name, extra->GetLineNum(), "<plist> holds more than one value"};
    }
    Reader reader{name, {}, lines, {}};
    if (lines) {
        lines->clear();
        reader.enter(top, "");
    }
    Value value;
    if (!reader.element(top, value)) {
        return reader.error;
    }
    return value;
}

Result<Value> PropertyList::readFile(const std::filesystem::path& path) {
    auto data = FileUtils::readPath(path);
    if (!data.ok()) {
        return data.error();
    }
    return parse(data.value(), path.string());
}

Result<Value> PropertyList::readResource(std::string_view name) {
    auto data = FileUtils::getInstance().readFile(name);
    if (!data.ok()) {
        return data.error();
    }
    return parse(data.value(), std::string(name));
}

std::string PropertyList::write(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace ld
