#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/HttpRequestReader.hpp"

// The promo service's HTTP front: one thread that accepts connections and reads requests with
// non-blocking sockets (epoll), and a few workers that answer complete requests. A slow or idle
// client therefore holds nothing but its own socket: it never keeps the accept path or a worker
// waiting. Each connection carries one request, which must have arrived whole (and its answer
// been taken) within the deadline counted from its accept; an address (IPv6: its /64) holds at
// most `maxPerAddress` connections at once, and when `maxConnections` are open the oldest one
// still reading its request makes room for a new one.
class ConnectionLoop {
  public:
    using Request = HttpRequestReader::Request;
    struct Response {
        int status = 200;
        std::string contentType;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // Answers a complete request (on a worker thread).
    using Handler = std::function<Response(const Request&)>;
    // The answer to a request refused while it was read (400, 408, 413, 431, 503).
    using Refusal = std::function<Response(int status)>;

    struct Limits {
        int64_t deadlineMillis = 5000;  // from accept to the answer taken
        size_t maxConnections = 4096;
        size_t maxPerAddress = 32;
        size_t maxBodyBytes = 4096;
        int workers = 4;
    };

    ConnectionLoop(Limits limits, Handler handler, Refusal refusal, std::function<int64_t()> steadyMillis);
    ~ConnectionLoop();
    ConnectionLoop(const ConnectionLoop&) = delete;
    ConnectionLoop& operator=(const ConnectionLoop&) = delete;

    // Listens on host:port (0: any free port) without sharing the port with another listener;
    // the port, or -1 with `error`.
    int bind(const std::string& host, int port, std::string& error);
    // Serves until stop() (also when stop() came first).
    void run();
    // Any thread.
    void stop();

    // The connections open now (for tests and the benchmark).
    size_t openConnections() const { return open_.load(); }

    // The text of a response as it goes on the wire (one request a connection: it closes).
    static std::string serialize(const Response& response);

  private:
    enum class Phase { Reading, Answering, Writing };
    struct Connection {
        int fd = -1;
        std::string group;  // the address its per-address count is kept under
        int64_t acceptedAt = 0;
        Phase phase = Phase::Reading;
        HttpRequestReader reader;
        std::string out;
        size_t written = 0;
        std::list<uint64_t>::iterator age;
        explicit Connection(size_t maxBody) : reader(maxBody) {}
    };
    struct Job {
        uint64_t id;
        Request request;
    };

    void acceptAll();
    void admit(int fd, const std::string& address);
    void readFrom(uint64_t id);
    void writeTo(uint64_t id);
    void answer(uint64_t id, const Response& response);
    void close(uint64_t id);
    void closeExpired();
    void takeAnswers();
    void work();
    void wake();

    Limits limits_;
    Handler handler_;
    Refusal refusal_;
    std::function<int64_t()> now_;
    int listenFd_ = -1;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<size_t> open_{0};

    uint64_t nextId_ = 1;
    std::unordered_map<uint64_t, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, size_t> perGroup_;
    std::list<uint64_t> byAge_;  // oldest first

    std::mutex jobsMutex_;
    std::condition_variable jobsReady_;
    std::deque<Job> jobs_;
    std::deque<std::pair<uint64_t, Response>> answers_;
    std::vector<std::thread> workers_;
};
