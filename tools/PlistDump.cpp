#include <cstdio>

#include "app/JsonWriter.h"
#include "platform/formats/PropertyList.h"
#include "tools/Command.h"

namespace tool {
namespace {

int plistDump(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: lantern-tool plist dump FILE\n");
        return 2;
    }
    auto plist = ld::PropertyList::readFile(args[0]);
    if (!plist.ok()) {
        std::fprintf(stderr, "%s\n", plist.error().text().c_str());
        return 1;
    }
    ld::JsonWriter json;
    json.value(plist.value());
    std::fputs(json.text().c_str(), stdout);
    return 0;
}

const Registration kPlistDumpRegistration(
    {"plist", "dump", "FILE",
     "print a property list as JSON (dates as ISO-8601 text, data as "
     "base64)",
     plistDump});

}  // namespace
}  // namespace tool
