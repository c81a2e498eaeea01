/*
 * Accepts connections one at a time on its own thread, reads at most 512 bytes of each and resets
 * it. The constructor binds, listens and learns the port before the thread starts, so url() is
 * usable at once. The destructor raises a flag that the thread polls.
 */
#include "tools/devserver/ResetServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

ResetServer::ResetServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The destructor doesn't run when the constructor throws, so the descriptor is closed
        // here.
        if (listener_ >= 0) close(listener_);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

ResetServer::~ResetServer() {
    stopping_ = true;
    thread_.join();
    // Closed after the join, because run() polls this descriptor until it returns.
    close(listener_);
}

std::string ResetServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ResetServer::run() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) continue;  // looks at stopping_ now and then
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        char start[512];
        pollfd reading{connection, POLLIN, 0};
        // A client that sends nothing is reset too, after one second.
        if (poll(&reading, 1, 1000) > 0) (void)!read(connection, start, sizeof start);
        // A zero linger time makes close() send RST instead of FIN.
        linger reset{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        close(connection);
    }
}
