#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlTextRasterizer.h"
#include "tools/Command.h"

namespace tool {

std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

}  // namespace tool

namespace {

void printUsage(FILE* out) {
    std::fprintf(out, "usage: lantern-tool GROUP VERB [ARGS...]\n\ncommands:\n");
    auto list = tool::commands();
    std::sort(list.begin(), list.end(), [](const tool::Command& a, const tool::Command& b) {
        return a.group + a.verb < b.group + b.verb;
    });
    for (const auto& c : list) {
        std::string words = c.verb.empty() ? c.group : c.group + " " + c.verb;
        std::fprintf(out, "  %s %s\n      %s\n", words.c_str(), c.usage.c_str(), c.summary.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        printUsage(args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::printf("lantern-tool %s\n", LD_VERSION);
        return 0;
    }
    // The previews and the sheet set text and read pictures outside a game run.
    ld::SdlTextRasterizer::installIfNone();
    ld::SdlPictureDecoder::installIfNone();
    for (const auto& c : tool::commands()) {
        // A command without a verb takes every word after its group.
        if (c.group == args[0] && c.verb.empty()) {
            return c.run(std::vector<std::string>(args.begin() + 1, args.end()));
        }
        if (args.size() >= 2 && c.group == args[0] && c.verb == args[1]) {
            return c.run(std::vector<std::string>(args.begin() + 2, args.end()));
        }
    }
    std::fprintf(stderr, "lantern-tool: unknown command '%s'\n\n", args[0].c_str());
    printUsage(stderr);
    return 2;
}
