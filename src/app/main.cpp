#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/GameApp.hpp"
#include "platform/ShutdownSignals.hpp"

int main(int argc, char** argv) {
    std::string error;
    auto options = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "ferrowin: %s\nTry 'ferrowin --help'.\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("ferrowin %s\n", FERROWIN_VERSION);
        return 0;
    }
    ShutdownSignals::install();
    GameApp app(*options);
    if (!app.start(error)) {
        std::fprintf(stderr, "ferrowin: %s\n", error.c_str());
        return 2;
    }
    const int code = app.run();
    if (!ShutdownSignals::requested()) return code;
    // Stopped by a signal after the normal shutdown: the shell's convention for the exit code.
    std::fprintf(stderr, "ferrowin: stopped by %s after a normal shutdown\n",
                 ShutdownSignals::name(ShutdownSignals::signal()));
    return 128 + ShutdownSignals::signal();
}
