#include "tools/TablesPlist.h"

#include <charconv>

#include "tools/XmlText.h"

namespace tool {
namespace {

void escapeXml(std::string& out, const std::string& text) {
    out += xmlEscaped(text, false);
}

void writeValue(std::string& out, const ld::Value& v, int depth) {
    const std::string indent(static_cast<size_t>(depth), '\t');
    switch (v.type()) {
        case ld::Value::Type::Null:
            return;
        case ld::Value::Type::Bool:
            out += indent + (*v.toBool() ? "<true/>\n" : "<false/>\n");
            return;
        case ld::Value::Type::Integer:
            out += indent + "<integer>" + v.toString() + "</integer>\n";
            return;
        case ld::Value::Type::Real: {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, *v.toReal());
            out += indent + "<real>" + std::string(buf, r.ptr) + "</real>\n";
            return;
        }
        case ld::Value::Type::String:
            out += indent + "<string>";
            escapeXml(out, v.toString());
            out += "</string>\n";
            return;
        case ld::Value::Type::Array:
            if (v.asArray().empty()) {
                out += indent + "<array/>\n";
                return;
            }
            out += indent + "<array>\n";
            for (const ld::Value& e : v.asArray()) {
                writeValue(out, e, depth + 1);
            }
            out += indent + "</array>\n";
            return;
        case ld::Value::Type::Map:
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

std::string writePlist(const ld::Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace tool
