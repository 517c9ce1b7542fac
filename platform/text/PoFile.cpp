#include "platform/text/PoFile.h"

#include "platform/files/FileUtils.h"

namespace ld {

namespace {

bool validUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
        } else if (c >= 0xE0 && c < 0xF0) {
            extra = 2;
        } else if (c >= 0xC2 && c < 0xE0) {
            extra = 1;
        } else if (c >= 0x80) {
            return false;
        }
        if (s.size() - i <= extra) {
            return false;
        }
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// One quoted string that starts at text[0]; appends its decoded bytes. Returns an error
// message, or an empty one.
std::string readQuoted(std::string_view text, std::string& out) {
    if (text.empty() || text[0] != '"') {
        return "expected a quoted string";
    }
    size_t i = 1;
    for (; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) {
            break;
        }
        switch (text[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                return std::string("unknown escape \\") + text[i];
        }
    }
    if (i >= text.size()) {
        return "string not closed";
    }
    for (++i; i < text.size(); ++i) {
        if (text[i] != ' ' && text[i] != '\t') {
            return "text after the closing quote";
        }
    }
    return {};
}

// The printf conversions of a text in order ("%d", "%5.1f", "%s"), "%%" left out.
std::string conversions(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        const size_t start = i;
        ++i;
        while (i < s.size() &&
               std::string_view("-+ #0123456789.*hlLqjzt").find(s[i]) != std::string_view::npos) {
            ++i;
        }
        out.append(s.substr(start, i - start + 1));
        out += ' ';
    }
    return out;
}

std::string_view trimPo(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

Result<Translations> PoFile::parse(std::string_view data, const std::string& name) {
    Translations out;
    enum class Field { None, Id, Str } field = Field::None;
    std::string id, str;
    int idLine = 0;
    bool fuzzy = false, nextFuzzy = false;
    auto fail = [&](int line, std::string message) -> Result<Translations> {
        return LoadError{name, line, std::move(message)};
    };
    // Stores the finished entry; returns an error message, or an empty one.
    auto finish = [&]() -> std::string {
        if (field == Field::Str && !id.empty() && !str.empty() && !fuzzy) {
            // The game formats with the translation: other conversions would read arguments
            // that are not there.
            if (conversions(id) != conversions(str)) {
                return "msgstr \"" + str + "\" does not keep the conversions (%d, %s) of its msgid";
            }
            if (!out.emplace(id, str).second) {
                return "msgid \"" + id + "\" given twice";
            }
        }
        field = Field::None;
        id.clear();
        str.clear();
        return {};
    };
    int line = 0;
    size_t pos = 0;
    while (pos <= data.size()) {
        size_t end = data.find('\n', pos);
        if (end == std::string_view::npos) {
            end = data.size();
        }
        std::string_view text = trimPo(data.substr(pos, end - pos));
        pos = end + 1;
        ++line;
        if (!validUtf8(text)) {
            return fail(line, "not UTF-8");
        }
        if (text.empty()) {
            continue;
        }
        if (text[0] == '#') {
            if (text.starts_with("#,") && text.find("fuzzy") != std::string_view::npos) {
                nextFuzzy = true;
            }
            continue;
        }
        std::string* target = nullptr;
        if (text[0] == '"') {
            if (field == Field::None) {
                return fail(line, "string outside an entry");
            }
            target = field == Field::Id ? &id : &str;
        } else {
            const size_t space = text.find_first_of(" \t");
            const std::string_view keyword = text.substr(0, space);
            text =
                space == std::string_view::npos ? std::string_view{} : trimPo(text.substr(space));
            if (keyword == "msgid") {
                if (field == Field::Id) {
                    return fail(line, "msgid without a msgstr");
                }
                if (std::string message = finish(); !message.empty()) {
                    return fail(idLine, message);
                }
                field = Field::Id;
                idLine = line;
                fuzzy = nextFuzzy;
                nextFuzzy = false;
                target = &id;
            } else if (keyword == "msgstr") {
                if (field != Field::Id) {
                    return fail(line, "msgstr without a msgid");
                }
                field = Field::Str;
                target = &str;
            } else if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
                return fail(line, "plural forms are not supported");
            } else if (keyword == "msgctxt") {
                return fail(line, "contexts are not supported");
            } else {
                return fail(line, "unknown keyword \"" + std::string(keyword) + "\"");
            }
        }
        if (std::string message = readQuoted(text, *target); !message.empty()) {
            return fail(line, message);
        }
    }
    if (field == Field::Id) {
        return fail(idLine, "msgid without a msgstr");
    }
    if (std::string message = finish(); !message.empty()) {
        return fail(idLine, message);
    }
    return out;
}

Result<Translations> PoFile::readResource(std::string_view name) {
    auto data = FileUtils::getInstance().readFile(name);
    if (!data.ok()) {
        return data.error();
    }
    return parse(data.value(), std::string(name));
}

}  // namespace ld
