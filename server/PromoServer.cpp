/*
 * Answers the HTTP requests that a ConnectionLoop passes to route and turns a redeem attempt into
 * a JSON response and, if a log is set, one log line. answer picks the page by path and method,
 * handleRedeem wraps redeem, and route adds the browser headers last. redeem applies the rate
 * limit, then the format checks, then the store, and returns at the first refusal, so the store
 * sees only well-formed attempts for the right account. The Reply it returns keeps the text for
 * the player apart from the reason for the log.
 */
#include "server/PromoServer.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace {
using nlohmann::json;

ConnectionLoop::Response answerJson(int status, const json& body) {
    // The replace handler puts a substitution character where a string is not valid UTF-8; the
    // default handler would throw while the answer is being written. An indent of -1 keeps the
    // JSON on one line.
    return {status, "application/json", body.dump(-1, ' ', false, json::error_handler_t::replace), {}};
}

json errorBody(const std::string& message) {
    return {{"status", "error"}, {"message", message}};
}

// The answers to requests refused while they arrived; every error answer is JSON.
ConnectionLoop::Response refusal(int status) {
    switch (status) {
        case 408:
            return answerJson(status, errorBody("The request took too long"));
        case 413:
            return answerJson(status, errorBody("The request is too large"));
        case 431:
            return answerJson(status, errorBody("The request's header lines are too long"));
        case 503:
            return answerJson(status, errorBody("Too many connections, try again later"));
        default:
            return answerJson(status, errorBody("The game sent a request the service does not understand"));
    }
}

// The media type of a Content-Type value, in lower case, without parameters or spaces.
std::string mediaTypeOf(const std::string& contentType) {
    // Without a ';' find returns npos and substr keeps the whole text. "Application/JSON;
    // charset=utf-8" ends up as "application/json".
    std::string type = contentType.substr(0, contentType.find(';'));
    std::erase_if(type, [](unsigned char c) { return std::isspace(c); });
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    return type;
}

// The body as a JSON value; discarded when it is not JSON or an object in it gives a key twice
// (which of the two would count is up to the parser, so neither does).
json parseWithoutRepeatedKeys(const std::string& text) {
    // One set of keys for each object still open, innermost last. The same key at different depths
    // is therefore fine: {"a":{"a":1}} passes, while {"a":1,"a":2} is refused.
    std::vector<std::set<std::string>> keys;
    bool repeated = false;
    json body = json::parse(
        text,
        [&](int, json::parse_event_t event, json& parsed) {
            if (event == json::parse_event_t::object_start) keys.emplace_back();
            if (event == json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
            if (event == json::parse_event_t::key && !keys.empty() &&
                !keys.back().insert(parsed.get<std::string>()).second)
                repeated = true;
            // Returning true keeps the parsed element; a repeat is only noted and acted on after
            // the parse. The false after the callback makes broken JSON come back as a discarded
            // value instead of an exception.
            return true;
        },
        false);
    return repeated ? json(json::value_t::discarded) : body;
}

// A request id as the game makes them: 1 to 64 letters, digits and dashes.
bool isRequestId(const std::string& id) {
    // An empty id is refused here, which lets redeem use the empty string for "no id given".
    return !id.empty() && id.size() <= PromoServer::kMaxRequestIdLength &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

// Wall-clock time, because expiries are calendar moments.
int64_t systemUnixNow() {
    return static_cast<int64_t>(std::time(nullptr));
}

int64_t steadyMillisNow() {
    using namespace std::chrono;
    // A steady clock does not jump when the system time is set, so a clock change neither frees
    // nor blocks players at the rate limit. Its zero point is arbitrary; only differences count.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The messages players read under the code input.
constexpr const char* kUnknown = "Code does not exist";
constexpr const char* kExpired = "Code has expired";
constexpr const char* kUsedUp = "Code has already been used";
constexpr const char* kRevoked = "Code is no longer valid";
constexpr const char* kTooMany = "Too many attempts, try again later";
// Shared by all malformed requests; the exact reason goes into Reply::outcome and so only into the
// log.
constexpr const char* kBadRequest = "The game sent a request the service does not understand";
constexpr const char* kUnknownAccount = "Promo codes are not available for this game";
constexpr const char* kFailed = "The promo service failed, try again later";
}  // namespace

PromoServer::PromoServer(PromoCodeStore& store, Options options)
    : store_(store),
      options_(std::move(options)),
      limiter_(options_.rateBurst, options_.rateWindowSeconds),
      cors_(options_.allowedOrigins) {
    // The defaults must be in place before the loop is built below, since it is handed
    // steadyMillis, and before redeem calls either clock.
    if (!options_.unixNow) options_.unixNow = systemUnixNow;
    if (!options_.steadyMillis) options_.steadyMillis = steadyMillisNow;
    ConnectionLoop::Limits limits;
    // The 1000LL makes the product 64 bits wide: 5 seconds become 5000 ms.
    limits.deadlineMillis = 1000LL * options_.readTimeoutSeconds;
    limits.maxConnections = options_.maxConnections;
    limits.maxPerAddress = options_.maxConnectionsPerAddress;
    limits.maxBodyBytes = kMaxBodyBytes;
    limits.workers = options_.workers;
    // The callback holds this, so the server must stay at one address while the loop exists; the
    // deleted copy operations keep it there.
    loop_ = std::make_unique<ConnectionLoop>(
        limits, [this](const ConnectionLoop::Request& request) { return route(request); }, refusal,
        options_.steadyMillis);
}

PromoServer::~PromoServer() {
    stop();
}

int PromoServer::bind(std::string& error) {
    return loop_->bind(options_.host, options_.port, error);
}

void PromoServer::serve() {
    loop_->run();
}

void PromoServer::stop() {
    loop_->stop();
}

size_t PromoServer::openConnections() const {
    return loop_->openConnections();
}

ConnectionLoop::Response PromoServer::route(const ConnectionLoop::Request& request) {
    // The headers are added to whatever answer returns, so a browser page can be allowed to read a
    // 404 or 405 as well as a success.
    ConnectionLoop::Response response = answer(request);
    cors_.apply(request, response);
    return response;
}

ConnectionLoop::Response PromoServer::answer(const ConnectionLoop::Request& request) {
    // The query is cut off before matching, so "/redeem?x=1" is handled as "/redeem".
    const std::string path = request.target.substr(0, request.target.find('?'));
    // The one method each page takes; null marks an unknown path, which gets 404 before the method
    // is looked at.
    const char* allowed = path == "/" ? "GET" : path == "/redeem" ? "POST" : nullptr;
    if (!allowed) return answerJson(404, errorBody("No such page"));
    // The game's browser build calls from its page's origin.
    if (path == "/redeem" && request.method == "OPTIONS") return cors_.preflight(request);
    if (request.method != allowed) {
        ConnectionLoop::Response response = answerJson(405, errorBody("Method not allowed"));
        // HTTP asks for this header on a 405, naming the methods the page does accept.
        response.headers.emplace_back("Allow", allowed);
        return response;
    }
    if (path == "/") return {200, "text/plain", "Ferrowin promo-code service\n", {}};
    return handleRedeem(request);
}

ConnectionLoop::Response PromoServer::handleRedeem(const ConnectionLoop::Request& request) {
    Reply reply;
    // An exception from the checks or the store becomes a 500. Its text reaches the log only,
    // while the client gets the general failure message.
    try {
        reply = redeem(request);
    } catch (const std::exception& e) {
        reply = {500, kFailed, "", std::string("failed: ") + e.what()};
    }
    // An empty message is the sign of success, so a Reply for a refusal must carry one; otherwise
    // it would be sent as "OK".
    ConnectionLoop::Response response =
        reply.message.empty() ? answerJson(reply.status, {{"status", "OK"}, {"value", reply.value}})
                              : answerJson(reply.status, errorBody(reply.message));
    // On a 429 the value field carries the seconds to wait, not a reward.
    if (reply.status == 429) response.headers.emplace_back("Retry-After", reply.value);
    logAttempt(request.remoteAddress, reply);
    return response;
}

PromoServer::Reply PromoServer::redeem(const ConnectionLoop::Request& request) {
    // Counted before anything else, so that malformed attempts cost as much as real ones.
    RateLimiter::Decision decision = limiter_.attempt(request.remoteAddress, options_.steadyMillis());
    if (!decision.allowed) return {429, kTooMany, std::to_string(decision.retryAfterSeconds), "rate-limited"};

    // A missing header counts as an empty type and is refused. Browsers send this media type to
    // another origin only after a preflight, which answer passes to the CORS policy.
    if (mediaTypeOf(request.header("Content-Type").value_or("")) != "application/json")
        return {415, kBadRequest, "", "not JSON"};
    json body = parseWithoutRepeatedKeys(request.body);
    if (body.is_discarded() || !body.is_object())
        return {400, kBadRequest, "", "not a JSON object with each key once"};
    auto code = body.find("code");
    auto account = body.find("account");
    if (code == body.end() || !code->is_string() || account == body.end() || !account->is_string())
        return {400, kBadRequest, "", "no code or account text"};
    // These refer to strings inside body, which must stay alive and unchanged until the store has
    // been called.
    const auto& codeText = code->get_ref<const std::string&>();
    const auto& accountText = account->get_ref<const std::string&>();
    if (codeText.empty() || codeText.size() > kMaxCodeLength || accountText.size() > kMaxAccountLength)
        return {400, kBadRequest, "", "code or account of a wrong length"};
    // Checked before the store is called, so a request for another account cannot use up a
    // redemption.
    if (accountText != options_.account) return {404, kUnknownAccount, "", "unknown account"};
    // Stays empty when the request has no id; the store is called either way.
    std::string requestId;
    if (auto id = body.find("request"); id != body.end()) {
        if (!id->is_string() || !isRequestId(id->get<std::string>()))
            return {400, kBadRequest, "", "a request id of a wrong form"};
        requestId = id->get<std::string>();
    }

    // The only step that reaches the store. Expiry is judged by the wall clock, unlike the rate
    // limit above.
    PromoCodeStore::Redemption result = store_.redeem(codeText, options_.unixNow(), requestId);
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
        case PromoCodeStore::Outcome::RequestReused:
            return {400, kBadRequest, "", "a request id spent on another code"};
    }
    // Reached only if the outcome is none of the listed values; the switch has no default, so
    // compilers can warn when a new one is not handled.
    return {500, kFailed, "", "unknown outcome"};
}

void PromoServer::logAttempt(const std::string& address, const Reply& reply) {
    // The code itself is never logged: a valid one is as good as coins to whoever reads the log.
    if (!options_.log) return;
    // Requests may be answered on several worker threads; the lock keeps their lines from mixing.
    std::lock_guard lock(logMutex_);
    *options_.log << "redeem from " << address << ": " << reply.outcome << "\n" << std::flush;
}
