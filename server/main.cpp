#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "server/PromoCommandLine.hpp"
#include "server/PromoServer.hpp"

int main(int argc, char** argv) {
    // Ctrl-C and SIGTERM are taken by one watching thread, which stops the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::vector<std::string> args(argv + 1, argv + argc);
    return PromoCommandLine::run(args, std::cout, std::cerr, [&stopSignals](PromoServer& server) {
        std::thread watcher([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        server.serve();
        // Stopped by the watcher; a server that ended on its own leaves the watcher to be woken.
        pthread_kill(watcher.native_handle(), SIGTERM);
        watcher.join();
    });
}
