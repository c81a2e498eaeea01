#include "server/PromoServer.hpp"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <thread>

namespace {
using nlohmann::json;

void answerJson(httplib::Response& response, int status, const json& body) {
    response.status = status;
    response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

json errorBody(const std::string& message) {
    return {{"status", "error"}, {"message", message}};
}

int64_t systemUnixNow() {
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t steadyMillisNow() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The messages players read under the code input.
constexpr const char* kUnknown = "Code does not exist";
constexpr const char* kExpired = "Code has expired";
constexpr const char* kUsedUp = "Code has already been used";
constexpr const char* kRevoked = "Code is no longer valid";
constexpr const char* kTooMany = "Too many attempts, try again later";
constexpr const char* kBadRequest = "The game sent a request the service does not understand";
constexpr const char* kUnknownAccount = "Promo codes are not available for this game";
constexpr const char* kFailed = "The promo service failed, try again later";
}  // namespace

PromoServer::PromoServer(PromoCodeStore& store, Options options)
    : store_(store),
      options_(std::move(options)),
      limiter_(options_.rateBurst, options_.rateWindowSeconds),
      cors_(options_.allowedOrigins),
      http_(std::make_unique<httplib::Server>()) {
    if (!options_.unixNow) options_.unixNow = systemUnixNow;
    if (!options_.steadyMillis) options_.steadyMillis = steadyMillisNow;
    http_->set_payload_max_length(kMaxBodyBytes);
    // Each connection holds one of the server's few threads; a game asks once in a while, so a
    // connection ends with its answer instead of idling on keep-alive.
    http_->set_keep_alive_max_count(1);
    http_->set_read_timeout(options_.readTimeoutSeconds, 0);
    http_->set_write_timeout(options_.readTimeoutSeconds, 0);
    http_->Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("Ferrowin promo-code service\n", "text/plain");
    });
    http_->Post("/redeem", [this](const httplib::Request& request, httplib::Response& response) {
        handleRedeem(request, response);
    });
    // The game's browser build calls from its page's origin.
    http_->Options("/redeem", [this](const httplib::Request& request, httplib::Response& response) {
        cors_.preflight(request, response);
    });
    http_->set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        cors_.apply(request, response);
    });
    // Every error answer is JSON, including the library's own (unknown page, body too large).
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            const std::string message = response.status == 413 ? "The request is too large" : "No such page";
            answerJson(response, response.status, errorBody(message));
            return httplib::Server::HandlerResponse::Handled;
        }));
}

PromoServer::~PromoServer() {
    stop();
}

int PromoServer::bind(std::string& error) {
    const int port = options_.port == 0
                         ? http_->bind_to_any_port(options_.host)
                         : (http_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port < 0) error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return port;
}

void PromoServer::serve() {
    serveEntered_ = true;
    if (!stopRequested_) http_->listen_after_bind();
    serveEnded_ = true;
}

void PromoServer::stop() {
    stopRequested_ = true;
    // A stop that comes while serve() is about to listen would be lost: wait until it listens.
    while (serveEntered_ && !serveEnded_ && !http_->is_running()) std::this_thread::yield();
    http_->stop();
}

void PromoServer::handleRedeem(const httplib::Request& request, httplib::Response& response) {
    Reply reply;
    try {
        reply = redeem(request);
    } catch (const std::exception& e) {
        reply = {500, kFailed, "", std::string("failed: ") + e.what()};
    }
    if (reply.status == 429) response.set_header("Retry-After", reply.value);
    if (reply.message.empty())
        answerJson(response, reply.status, {{"status", "OK"}, {"value", reply.value}});
    else
        answerJson(response, reply.status, errorBody(reply.message));
    logAttempt(request.remote_addr, reply);
}

PromoServer::Reply PromoServer::redeem(const httplib::Request& request) {
    // Counted before anything else, so that malformed attempts cost as much as real ones.
    RateLimiter::Decision decision = limiter_.attempt(request.remote_addr, options_.steadyMillis());
    if (!decision.allowed) return {429, kTooMany, std::to_string(decision.retryAfterSeconds), "rate-limited"};

    const std::string type = request.get_header_value("Content-Type");
    if (type.substr(0, type.find(';')) != "application/json") return {415, kBadRequest, "", "not JSON"};
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return {400, kBadRequest, "", "not a JSON object"};
    auto code = body.find("code");
    auto account = body.find("account");
    if (code == body.end() || !code->is_string() || account == body.end() || !account->is_string())
        return {400, kBadRequest, "", "no code or account text"};
    const auto& codeText = code->get_ref<const std::string&>();
    const auto& accountText = account->get_ref<const std::string&>();
    if (codeText.empty() || codeText.size() > kMaxCodeLength || accountText.size() > kMaxAccountLength)
        return {400, kBadRequest, "", "code or account of a wrong length"};
    if (accountText != options_.account) return {404, kUnknownAccount, "", "unknown account"};

    PromoCodeStore::Redemption result = store_.redeem(codeText, options_.unixNow());
    switch (result.outcome) {
        case PromoCodeStore::Outcome::Redeemed:
            return {200, "", result.value, "redeemed"};
        case PromoCodeStore::Outcome::Unknown:
            return {404, kUnknown, "", "unknown code"};
        case PromoCodeStore::Outcome::Expired:
            return {410, kExpired, "", "expired"};
        case PromoCodeStore::Outcome::UsedUp:
            return {409, kUsedUp, "", "used up"};
        case PromoCodeStore::Outcome::Revoked:
            return {410, kRevoked, "", "revoked"};
    }
    return {500, kFailed, "", "unknown outcome"};
}

void PromoServer::logAttempt(const std::string& address, const Reply& reply) {
    // The code itself is never logged: a valid one is as good as coins to whoever reads the log.
    if (!options_.log) return;
    std::lock_guard lock(logMutex_);
    *options_.log << "redeem from " << address << ": " << reply.outcome << "\n" << std::flush;
}
