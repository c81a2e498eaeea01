#include "tools/devserver/LoopbackServer.hpp"

#include <httplib.h>

#include <stdexcept>

LoopbackServer::LoopbackServer(int port) : LoopbackServer(std::make_unique<httplib::Server>(), port) {}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server, int port) : http_(std::move(server)) {
    // One request per connection: a client's idle kept-alive connection would otherwise hold the
    // server's stop up for the keep-alive time.
    http_->set_keep_alive_max_count(1);
    scheme_ = dynamic_cast<httplib::SSLServer*>(http_.get()) ? "https" : "http";
    // Bound (and listening) before the constructor returns, so requests may go out at once.
    if (port == 0)
        port_ = http_->bind_to_any_port("127.0.0.1");
    else if (http_->bind_to_port("127.0.0.1", port))
        port_ = port;
    if (port_ < 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    thread_ = std::thread([this] {
        http_->listen_after_bind();
        listenEnded_ = true;
    });
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // A stop before the server thread has begun to listen would be lost, and it would then listen
    // for ever.
    while (!http_->is_running() && !listenEnded_) std::this_thread::yield();
    http_->stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackServer::waitFor(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return stopped_.wait_for(lock, time, [this] { return stopping_; });
}

void LoopbackServer::waitUntilStopped() {
    std::unique_lock lock(mutex_);
    stopped_.wait(lock, [this] { return stopping_; });
}
