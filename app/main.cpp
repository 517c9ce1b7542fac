#include <cstdio>

#include "app/CommandLine.h"
#include "app/Gallery.h"
#include "app/PlaceholderApp.h"
#include "platform/app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessDriver.h"

int main(int argc, char** argv) {
    using ld::CommandLine;
    CommandLine cl = CommandLine::parse(argc, argv);
    switch (cl.action) {
        case CommandLine::Action::Help:
            std::fputs(CommandLine::usage().c_str(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::printf("lantern-dash %s\n", LD_VERSION);
            return 0;
        case CommandLine::Action::Error:
            std::fprintf(stderr, "lantern-dash: %s\n%s", cl.error.c_str(),
                         CommandLine::usage().c_str());
            return 2;
        case CommandLine::Action::Run:
            break;
    }
    ld::LaunchOptions::set(cl.options);
    if (!cl.options.headless) {
        ld::Log::error(
            "the windowed game is not part of this build yet; run with --headless --frames N");
        return 1;
    }
    if (cl.gallery) {
        ld::Gallery gallery;
        return ld::runHeadless(gallery, cl.options);
    }
    if (!cl.options.screenshotPath.empty()) {
        ld::Log::warning("--screenshot is not available in headless runs yet; no picture written");
    }
    ld::PlaceholderApp app;
    return ld::runHeadless(app, cl.options);
}
