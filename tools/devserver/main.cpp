/*
 * Reads the options, starts a loopback server with the DevRoutes pages and sleeps until SIGINT or
 * SIGTERM arrives. It exits with 0 after a signal or --help, 1 when the server cannot be started
 * and 2 for a wrong command line.
 */
#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/devserver/DevRoutes.hpp"
#include "tools/devserver/LoopbackServer.hpp"

// ferrowin-dev-server [--port N] [--version TEXT] [--date TEXT]
// Serves the version document, a date page, a home page and the misbehaving pages of DevRoutes
// on 127.0.0.1 until Ctrl-C.
namespace {
constexpr const char* kUsage = "usage: ferrowin-dev-server [--port N] [--version TEXT] [--date TEXT]\n";

int wrongCommandLine(const std::string& problem) {
    std::cerr << "ferrowin-dev-server: " << problem << "\n" << kUsage;
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string version = FERROWIN_VERSION;
    std::string date;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Options come in pairs of name and value, hence the step of two. A word in a value's place is
    // taken as it is: "--version --help" serves the text "--help".
    for (size_t i = 0; i < args.size(); i += 2) {
        if (args[i] == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (i + 1 >= args.size()) return wrongCommandLine("option " + args[i] + " needs a value");
        const std::string& value = args[i + 1];
        if (args[i] == "--port") {
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars stops at the first character that doesn't fit, so the end is compared
            // too: "80x" is refused although 80 was read. Port 0 is accepted and lets the system
            // pick.
            if (ec != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535)
                return wrongCommandLine("option --port takes a port number, not \"" + value + "\"");
        } else if (args[i] == "--version") {
            version = value;
        } else if (args[i] == "--date") {
            date = value;
        } else {
            return wrongCommandLine("unknown option \"" + args[i] + "\"");
        }
    }

    // Ctrl-C and SIGTERM are waited for here; the server threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before the server is made: new threads inherit the signal mask, and sigwait needs
    // the signals blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        LoopbackServer server(port);
        DevRoutes::addHomePage(server);
        DevRoutes::addVersionDocument(server, version);
        DevRoutes::addDate(server, date);
        DevRoutes::addHostile(server);
        std::cout << "ferrowin-dev-server: " << server.url("/version.txt") << " (version \"" << version
                  << "\"), " << server.url("/date") << ", misbehaving pages under " << server.url("/hostile/")
                  << "\n"
                  << std::flush;
        int signal = 0;
        // Once this returns, leaving the block destroys the server, which stops it and joins its
        // thread.
        sigwait(&stopSignals, &signal);
    } catch (const std::runtime_error& e) {
        std::cerr << "ferrowin-dev-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
