#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// A cpp-httplib server (plain, or TLS when given an SSLServer) listening on 127.0.0.1 at the
// given port (0: one the system picks), serving from its own thread from the moment it is made until it is
// destroyed. Handlers that hold an answer back (never answering, answering slowly) wait on the
// server's stop signal through waitFor(), so that stopping never waits on them.
class LoopbackServer {
  public:
    // Throws std::runtime_error when the port cannot be had.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server, int port = 0);
    explicit LoopbackServer(int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& http() { return *http_; }
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path (https for a TLS server).
    std::string url(const std::string& path = "/") const;

    // Waits `time` or until the server stops; true when it stopped.
    bool waitFor(std::chrono::milliseconds time);
    // Waits until the server stops.
    void waitUntilStopped();

  private:
    std::unique_ptr<httplib::Server> http_;
    std::string scheme_;
    int port_ = -1;
    std::atomic<bool> listenEnded_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};
