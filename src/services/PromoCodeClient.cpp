/*
 * Sends promo codes to the redemption service and turns its replies into state, value and error
 * for listeners. A new code is first stored as pending, a resumed one is already there, and both
 * go through the same send. The reply is parsed by read, published by answer, and settles the
 * stored entry only when it could be understood.
 */
#include "services/PromoCodeClient.hpp"

#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/PlantedFault.hpp"
#include "platform/HttpService.hpp"
#include "platform/Settings.hpp"

namespace {
// The state stays at its default, Error, with an empty message; the non-empty problem is what
// makes answer() log the reason and keep the redemption pending.
PromoCodeClient::Answer unreadable(std::string problem) {
    PromoCodeClient::Answer answer;
    answer.problem = std::move(problem);
    return answer;
}

// A string member of at most kMaxAnswerText bytes, else nullopt.
std::optional<std::string> shortText(const nlohmann::json& object, const char* key) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    const auto& text = found->get_ref<const std::string&>();
    // The limit counts bytes, not characters, so accented text reaches it sooner; longer text is
    // refused rather than cut.
    if (text.size() > PromoCodeClient::kMaxAnswerText) return std::nullopt;
    return text;
}
}  // namespace

PromoCodeClient::PromoCodeClient()
    : serviceUrl(Settings::get().promoServiceUrl()), account(Settings::get().promoAccount()) {}

std::string PromoCodeClient::redeemUrl(const std::string& serviceUrl) {
    // Trailing slashes go first, so a base ending in "/api//" gives "/api/redeem".
    std::string base = serviceUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/redeem";
}

std::string PromoCodeClient::requestBody(const std::string& account, const std::string& code,
                                         const std::string& requestId) {
    nlohmann::json body{{"account", account}, {"code", code}};
    if (!requestId.empty()) body["request"] = requestId;
    // Typed text that is not valid UTF-8 is sent with replacement characters rather than failing.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

PromoCodeClient::Answer PromoCodeClient::read(const HttpResponse& response) {
    if (response.failed()) return unreadable("the request failed: " + response.error);
    if (response.mediaType() != "application/json")
        return unreadable("HTTP " + std::to_string(response.status) + " answer is \"" + response.mediaType() +
                          "\", not application/json");
    nlohmann::json document = nlohmann::json::parse(response.body, nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return unreadable("HTTP " + std::to_string(response.status) + " answer is not a JSON object");
    const std::optional<std::string> status = shortText(document, "status");
    // OK counts only together with HTTP 200, whereas "error" below is accepted under any HTTP
    // status. A missing status is nullopt, matches neither, and falls through to the unreadable
    // answer at the end.
    if (status == "OK" && response.status == 200) {
        std::optional<std::string> value = shortText(document, "value");
        if (!value) return unreadable("an OK answer without a value text of at most 200 bytes");
        FERROWIN_PLANTED_FAULT(PlantedFault::holdsHash(*value));
        return {State::OK, *value, "", ""};
    }
    if (status == "error") {
        std::optional<std::string> message = shortText(document, "message");
        if (!message) return unreadable("an error answer without a message of at most 200 bytes");
        return {State::Error, "", *message, ""};
    }
    return unreadable("HTTP " + std::to_string(response.status) +
                      " answer has no status \"OK\" or \"error\"");
}

void PromoCodeClient::RedeemCode(const std::string& code) {
    send(PendingRedemptions::add(code));
}

void PromoCodeClient::Resume(const PendingRedemptions::Entry& pending) {
    send(pending);
}

void PromoCodeClient::send(const PendingRedemptions::Entry& pending) {
    // Reset before posting, because the answer can arrive during the onDone call below and must
    // not be overwritten by these lines.
    state = State::WaitingForResponse;
    value.clear();
    error.clear();
    // Held here too: without a service the answer comes at once, and its listener may redeem again.
    auto request = HttpService::Post(redeemUrl(serviceUrl),
                                     requestBody(account, pending.code, pending.request), "application/json");
    request_ = request;
    // The id is captured by value so that this reply settles its own entry even if another
    // redemption has been sent since. The Ref covers a client destroyed while the request was on
    // its way.
    request->onDone([self = Ref<PromoCodeClient>(this), id = pending.request](const HttpResponse& response) {
        if (PromoCodeClient* client = self.get()) client->answer(read(response), id);
    });
}

// The fields are set before onAnswer fires because listeners read them from the client. A listener
// may start another redemption, which changes those fields at once, so after the event only the
// arguments are used, and the removal by id leaves the new entry alone.
void PromoCodeClient::answer(const Answer& answer, const std::string& requestId) {
    if (!answer.problem.empty()) std::clog << "promo code: " << answer.problem << "\n";
    state = answer.state;
    value = answer.value;
    error = answer.error;
    onAnswer.invoke();
    // Applied by the listeners: an answer of the service settles the redemption. One that never
    // came (or could not be read) leaves it pending, to be asked again.
    if (answer.problem.empty()) PendingRedemptions::remove(requestId);
}

void PromoCodeClient::onDestroy() {
    request_.reset();
}
