#pragma once

#include <atomic>
#include <string>
#include <thread>

// A TCP server on 127.0.0.1 that reads the start of each request and then resets the connection
// (RST, not an orderly close): what a crashing server or a dropped mobile link looks like.
class ResetServer {
  public:
    ResetServer();
    ~ResetServer();
    ResetServer(const ResetServer&) = delete;
    ResetServer& operator=(const ResetServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;

  private:
    void run();

    int listener_ = -1;
    int port_ = -1;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};
