/*
 * Answers HTTP requests, one per connection, on a single epoll thread that does the socket work
 * while a pool of workers runs the handler. A connection moves from Reading to Answering to
 * Writing and is then closed; a refused or expired request skips Answering. Requests go to the
 * workers through jobs_ and come back through answers_, both guarded by jobsMutex_, and an eventfd
 * wakes the loop when an answer is ready. The connection tables take no lock, because only the
 * loop's thread touches them while it runs. Call bind first, then run, which blocks until stop is
 * called from elsewhere; run must have returned before the object is destroyed.
 */
#include "server/ConnectionLoop.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/RateLimiter.hpp"

namespace {
// Tags stored in epoll events beside the connection ids, so nextId_ must never hand out either of
// these two values.
constexpr uint64_t kListenTag = 0;
constexpr uint64_t kWakeTag = ~uint64_t{0};
constexpr int kTickMillis = 50;  // deadlines are checked at least this often

const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 413:
            return "Content Too Large";
        case 415:
            return "Unsupported Media Type";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Unknown";
    }
}

// The peer's address as text; an IPv4 peer on an IPv6 socket reads as plain IPv4.
std::string addressOf(const sockaddr_storage& peer) {
    // Stays empty for a family other than IPv4 and IPv6.
    char text[INET6_ADDRSTRLEN] = {};
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
    } else if (peer.ss_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&a))
            inet_ntop(AF_INET, a.s6_addr + 12, text, sizeof text);
        else
            inet_ntop(AF_INET6, &a, text, sizeof text);
    }
    return text;
}
}  // namespace

ConnectionLoop::ConnectionLoop(Limits limits, Handler handler, Refusal refusal,
                               std::function<int64_t()> steadyMillis)
    : limits_(limits),
      handler_(std::move(handler)),
      refusal_(std::move(refusal)),
      now_(std::move(steadyMillis)) {}

// Closes descriptors but joins no thread: run does that itself before it returns.
ConnectionLoop::~ConnectionLoop() {
    stop();
    for (auto& [id, connection] : connections_) ::close(connection->fd);
    if (listenFd_ >= 0) ::close(listenFd_);
    if (epollFd_ >= 0) ::close(epollFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

// Returns the port really bound, or -1 with the reason in error. Port 0 lets the kernel pick a
// free one, which is why the number is read back from the socket.
int ConnectionLoop::bind(const std::string& host, int port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = "cannot listen on " + host + ":" + service + ": " + gai_strerror(rc);
        return -1;
    }
    std::string why = "no address";
    // Takes the first address that can be both bound and listened on; the error text keeps the
    // reason of the last one that failed there.
    for (addrinfo* a = found; a && listenFd_ < 0; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // Reusing an address in TIME_WAIT only; never SO_REUSEPORT, which would let a second
        // server listen on the same port and take half of the requests.
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, 1024) == 0) {
            listenFd_ = fd;
        } else {
            // Read before the descriptor is closed, since closing may overwrite errno.
            why = std::strerror(errno);
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    if (listenFd_ < 0) {
        error = "cannot listen on " + host + ":" + service + ": " + why;
        return -1;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &length);
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event listenEvent{EPOLLIN, {.u64 = kListenTag}};
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &listenEvent);
    epoll_event wakeEvent{EPOLLIN, {.u64 = kWakeTag}};
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &wakeEvent);
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                             : reinterpret_cast<sockaddr_in&>(bound).sin_port);
}

void ConnectionLoop::run() {
    if (epollFd_ < 0) return;
    for (int i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { work(); });
    epoll_event events[256];
    // A wait cut short by a signal gives -1, so the event loop below is skipped and the pass goes
    // on to answers and deadlines.
    while (!stopping_) {
        const int count = epoll_wait(epollFd_, events, 256, kTickMillis);
        for (int i = 0; i < count; ++i) {
            const uint64_t tag = events[i].data.u64;
            if (tag == kListenTag) {
                acceptAll();
            } else if (tag == kWakeTag) {
                uint64_t ignored;
                // Reading sets the eventfd's counter back to 0; left unread, it would make every
                // later epoll_wait return at once.
                [[maybe_unused]] ssize_t n = read(wakeFd_, &ignored, sizeof ignored);
            } else if (auto found = connections_.find(tag); found != connections_.end()) {
                // An earlier event of the same batch may have closed this connection. Looking it
                // up by id rather than by descriptor matters here: the kernel reuses descriptor
                // numbers, while ids only count up, so a stale event finds nothing instead of a
                // newcomer.
                if (found->second->phase == Phase::Reading)
                    readFrom(tag);
                else if (found->second->phase == Phase::Writing)
                    writeTo(tag);
            }
        }
        // Answers go out before deadlines are checked, so one that finished late still gets a
        // first attempt at being sent.
        takeAnswers();
        closeExpired();
    }
    {
        // Jobs still queued are dropped, but a handler already running is waited for in join; its
        // answer is not sent.
        std::lock_guard lock(jobsMutex_);
        jobsReady_.notify_all();
    }
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void ConnectionLoop::stop() {
    stopping_ = true;
    wake();
    // Taking the lock closes a gap: a worker that saw stopping_ still false is either already
    // waiting or holds the mutex, so it cannot miss this notification and sleep on.
    std::lock_guard lock(jobsMutex_);
    jobsReady_.notify_all();
}

// Several wakes before the loop reads add up in one counter and cost one pass, which is enough
// because takeAnswers empties the whole queue.
void ConnectionLoop::wake() {
    if (wakeFd_ < 0) return;
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

void ConnectionLoop::acceptAll() {
    for (;;) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd =
            accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            // Out of descriptors: the oldest connection still reading gives its own up.
            if (errno == EMFILE || errno == ENFILE) {
                for (uint64_t id : byAge_)
                    if (connections_[id]->phase == Phase::Reading) {
                        // close erases this id from byAge_, so the loop must end right after it.
                        // The waiting peer is not lost: the listening socket stays ready and the
                        // next epoll_wait reports it again.
                        close(id);
                        break;
                    }
            }
            return;
        }
        admit(fd, addressOf(peer));
    }
}

void ConnectionLoop::admit(int fd, const std::string& address) {
    const std::string group = RateLimiter::groupOf(address);
    // Counted per group, so addresses that groupOf maps to one key share the limit: with a limit
    // of 8, the ninth open connection gets a 503. It is sent once, without waiting, and the socket
    // never enters the tables.
    if (perGroup_[group] >= limits_.maxPerAddress) {
        const std::string busy = serialize(refusal_(503));
        [[maybe_unused]] ssize_t n = send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
        ::close(fd);
        return;
    }
    // When full, the oldest connection still sending its request is dropped unanswered. If none is
    // reading, the newcomer is admitted all the same, so the total can pass maxConnections.
    if (connections_.size() >= limits_.maxConnections)
        for (uint64_t id : byAge_)
            if (connections_[id]->phase == Phase::Reading) {
                close(id);
                break;
            }
    const uint64_t id = nextId_++;
    auto connection = std::make_unique<Connection>(limits_.maxBodyBytes);
    connection->fd = fd;
    connection->group = group;
    connection->acceptedAt = now_();
    connection->reader.request().remoteAddress = address;
    // Appending keeps byAge_ in order of acceptance, which closeExpired relies on to stop early.
    // The stored position lets close remove the entry without a search.
    connection->age = byAge_.insert(byAge_.end(), id);
    ++perGroup_[group];
    epoll_event event{EPOLLIN | EPOLLRDHUP, {.u64 = id}};
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event);
    connections_.emplace(id, std::move(connection));
    ++open_;
}

void ConnectionLoop::readFrom(uint64_t id) {
    Connection& c = *connections_.at(id);
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(c.fd, buffer, sizeof buffer, 0);
        // An end of stream here means the request can no longer be completed, so nothing is
        // answered. When there is merely nothing to read yet, the next line returns and epoll
        // reports the socket again.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) return close(id);
        if (n < 0) return;
        switch (c.reader.feed(std::string_view(buffer, static_cast<size_t>(n)))) {
            case HttpRequestReader::State::Reading:
                continue;
            case HttpRequestReader::State::Refused:
                return answer(id, refusal_(c.reader.refusedStatus()));
            case HttpRequestReader::State::Complete: {
                c.phase = Phase::Answering;
                // Asks for no input events while a worker has the request; otherwise unread bytes
                // would wake the loop again and again.
                epoll_event event{0, {.u64 = id}};
                epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &event);
                std::lock_guard lock(jobsMutex_);
                // The request is moved out, so the reader must not be used for it afterwards.
                // Workers get only the id and the request, never the Connection.
                jobs_.push_back({id, std::move(c.reader.request())});
                jobsReady_.notify_one();
                return;
            }
        }
    }
}

// Tries to send at once and may close the connection within writeTo, so callers must not use a
// Connection reference after this returns.
void ConnectionLoop::answer(uint64_t id, const Response& response) {
    Connection& c = *connections_.at(id);
    c.phase = Phase::Writing;
    c.out = serialize(response);
    c.written = 0;
    shutdown(c.fd, SHUT_RD);
    epoll_event event{EPOLLOUT, {.u64 = id}};
    epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &event);
    writeTo(id);
}

void ConnectionLoop::writeTo(uint64_t id) {
    Connection& c = *connections_.at(id);
    while (c.written < c.out.size()) {
        const ssize_t n = send(c.fd, c.out.data() + c.written, c.out.size() - c.written, MSG_NOSIGNAL);
        // The socket's buffer is full: written keeps the place until EPOLLOUT. If 3,000 of 5,000
        // bytes were taken, the next send offers the remaining 2,000.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (n <= 0) break;
        c.written += static_cast<size_t>(n);
    }
    close(id);
}

// Within the class a plain close means this method, and ::close the system call. An unknown id is
// ignored.
void ConnectionLoop::close(uint64_t id) {
    auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& c = *found->second;
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
    ::close(c.fd);
    // Groups with no open connection are removed, so the map does not grow with every address ever
    // seen.
    if (--perGroup_[c.group] == 0) perGroup_.erase(c.group);
    byAge_.erase(c.age);
    // Destroys the Connection that c refers to, so it comes after the last use of c.
    connections_.erase(found);
    --open_;
}

void ConnectionLoop::closeExpired() {
    const int64_t now = now_();
    // Collected first because answering and closing both erase from byAge_, which would break the
    // walk over it.
    std::vector<uint64_t> late;
    for (uint64_t id : byAge_) {
        const Connection& c = *connections_.at(id);
        // Measured from acceptance, not from the last byte, so a slow trickle does not extend it.
        // With a deadline of 5,000, a connection accepted at 1,000 is late from 6,000 on.
        if (now - c.acceptedAt < limits_.deadlineMillis) break;  // the rest came later
        // A connection whose handler is still running is spared; its answer is sent when it comes.
        if (c.phase != Phase::Answering) late.push_back(id);
    }
    for (uint64_t id : late) {
        // A request still arriving is told why it ends; an answer not taken is dropped.
        if (connections_.at(id)->phase == Phase::Reading)
            answer(id, refusal_(408));
        else
            close(id);
        // answer may have sent everything and closed already; if part of the 408 is left, the rest
        // is given up.
        if (connections_.contains(id)) close(id);
    }
}

void ConnectionLoop::takeAnswers() {
    std::deque<std::pair<uint64_t, Response>> done;
    {
        std::lock_guard lock(jobsMutex_);
        // Swapping keeps the lock short: sending happens without it, so workers can go on queueing
        // answers.
        done.swap(answers_);
    }
    for (auto& [id, response] : done)
        if (connections_.contains(id)) answer(id, response);
}

void ConnectionLoop::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(jobsMutex_);
            jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs without the lock, so with more than one worker handler_ is called concurrently and
        // must allow that. An exception leaving it would end the process.
        Response response = handler_(job.request);
        {
            std::lock_guard lock(jobsMutex_);
            answers_.emplace_back(job.id, std::move(response));
        }
        wake();
    }
}

std::string ConnectionLoop::serialize(const Response& response) {
    std::string text =
        "HTTP/1.1 " + std::to_string(response.status) + " " + reasonOf(response.status) + "\r\n";
    if (!response.contentType.empty()) text += "Content-Type: " + response.contentType + "\r\n";
    for (const auto& [name, value] : response.headers) text += name + ": " + value + "\r\n";
    // Tells the client not to reuse the connection, as the loop closes it after this one answer.
    text += "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    return text + response.body;
}
