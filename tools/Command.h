#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tool {

/// One `lantern-tool GROUP VERB ...` command. Each command's file registers itself with a
/// static Registration, so adding a command touches no shared file.
struct Command {
    std::string group;  // "plist", "map", "tables", ...
    std::string verb;   // "dump", "build", ...
    std::string usage;  // arguments after the verb, for the help text
    std::string summary;
    // Receives the arguments after the verb; returns the process exit code.
    std::function<int(const std::vector<std::string>&)> run;
};

std::vector<Command>& commands();

struct Registration {
    explicit Registration(Command c) { commands().push_back(std::move(c)); }
};

}  // namespace tool
