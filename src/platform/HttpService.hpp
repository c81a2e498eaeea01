#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/HttpLimits.hpp"
#include "platform/HttpRequest.hpp"
#include "platform/HttpWorker.hpp"

class Engine;

// The game's HTTP client on libcurl. Requests are sent from the main thread and carried out on
// the service's own worker thread (one curl multi handle), so no frame ever waits for the
// network; answers are handed back on the main thread by pump(), which the engine calls at the
// end of every frame (attach()).
//
// Two ways of delivering, chosen when the service is made:
// - AsFinished (the windowed game): each pump hands over whatever has finished by then.
// - NextFrame (headless runs and tests): each pump first waits until every request sent so far
//   has finished (each within its own time-out), so a request sent during a frame is answered at
//   the end of that frame and whoever waits for it goes on in the next one, however fast the
//   network. A replay then runs the same frames every time.
// Answers are handed over in the order the requests were sent. Whatever a request does, the wait
// is bounded: past its time-out (and a short grace) the service gives it up as failed.
//
// One service is installed per run (install()), the way the preference store and the analytics
// sink are; the Get/Head/Post shortcuts use it, and with none installed they give a request
// that has already failed. Each request takes its limits from the installed Settings.
class HttpService {
  public:
    enum class Delivery { AsFinished, NextFrame };
    static constexpr std::chrono::milliseconds kGrace{2000};
    // How long the service's end waits for its worker before leaving it behind.
    static constexpr std::chrono::milliseconds kStopWait{3000};

    explicit HttpService(Delivery delivery = Delivery::AsFinished);
    // Stops every transfer still running (no listener hears of it) and ends the worker, waiting
    // for it at most kStopWait.
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    Delivery delivery() const { return delivery_; }

    // Decides before a request goes out whether it may: an empty answer sends it, any other is
    // the reason it fails without touching the network (HttpResponse::notSent). A refused request
    // is answered at the next pump, like any other, so the frames of a run stay the same.
    using Refusal = std::function<std::string(const HttpRequest::Options&)>;
    void setRefusal(Refusal refusal) { refusal_ = std::move(refusal); }

    // Sends with the installed Settings' limits (or `limits`); the answer comes at a later pump.
    std::shared_ptr<HttpRequest> send(HttpRequest::Options options);
    std::shared_ptr<HttpRequest> send(HttpRequest::Options options, const HttpLimits& limits);

    // Main thread, once a frame: hands the finished answers to their requests.
    void pump();
    // Makes `engine` pump this service at the end of every frame (safe to outlive the service).
    void attach(Engine& engine);
    // Requests sent and not yet handed over.
    size_t pendingCount() const { return pending_.size(); }

    // The caller keeps ownership and uninstalls (null) before destroying it.
    static void install(HttpService* service) { installed_ = service; }
    // The installed service, else null.
    static HttpService* current() { return installed_; }

    // Through the installed service; with none, a request already failed as not sent.
    static std::shared_ptr<HttpRequest> Get(const std::string& url);
    static std::shared_ptr<HttpRequest> Head(const std::string& url);
    static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body,
                                             std::string contentType);
    static std::shared_ptr<HttpRequest> request(HttpRequest::Options options);

  private:
    // Counts `request` as pending under a new id; nothing when the refusal rule stops it (it is
    // then answered at the next pump). Each build's send() (HttpServiceWorker.cpp) starts with it.
    std::optional<uint64_t> admit(const std::shared_ptr<HttpRequest>& request, const HttpLimits& limits);
    using Clock = std::chrono::steady_clock;
    struct Pending {
        std::weak_ptr<HttpRequest> request;
        Clock::time_point giveUpAt;
        long long timeoutMs;
    };
    using Finished = HttpWorker::Finished;

    void complete(uint64_t id, HttpResponse response);
    size_t finishedPendingCount(const std::vector<Finished>& finished) const;
    Clock::time_point latestGiveUp() const;
    void giveUpOverdue(std::vector<Finished>& into);

    const Delivery delivery_;
    Refusal refusal_;
    std::map<uint64_t, Pending> pending_;  // main thread only
    uint64_t nextId_ = 1;
    std::shared_ptr<HttpWorker> worker_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    static inline HttpService* installed_ = nullptr;
};
