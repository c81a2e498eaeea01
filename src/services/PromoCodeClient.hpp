#pragma once

#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "platform/HttpResponse.hpp"
#include "services/PendingRedemptions.hpp"
#include "ui/UiEvent.hpp"

class HttpRequest;

// The client of the online promo-code service (docs/promo-protocol.md): RedeemCode sends a code
// to the service and, once the answer is in, `state` is OK with the code's `value` text or Error
// with the service's `error` message, and onAnswer is told (on the main thread). A request that
// fails, and an answer that does not follow the protocol, end as Error with an empty message; the
// reason goes to the log. The service's address and the account's public code are settings
// (promoServiceUrl, promoAccount), read when the client is made.
//
// Every redemption carries a request id and stays in PendingRedemptions until an answer of the
// service has been handed to the listeners; a request that failed stays there, and Resume sends
// it again with the same id (the service then answers as before, spending no second use).
class PromoCodeClient : public Component {
  public:
    enum class State { None = 0, WaitingForResponse = 1, Error = 2, OK = 3 };
    // Longest value text and message taken from an answer.
    static constexpr size_t kMaxAnswerText = 200;

    struct Answer {
        State state = State::Error;
        std::string value;
        std::string error;
        std::string problem;  // why the answer could not be read (empty when it could)
    };

    PromoCodeClient();

    std::string serviceUrl;
    std::string account;
    State state = State::None;
    std::string value;
    std::string error;
    UiEvent<> onAnswer;

    // Asks the service about `code`; a redeem still waiting for its answer is abandoned (it stays
    // pending and is sent again by the next Resume).
    void RedeemCode(const std::string& code);
    // Sends a pending redemption again under its own id.
    void Resume(const PendingRedemptions::Entry& pending);

    // The redeem address under the service's base address, and the request's JSON body.
    static std::string redeemUrl(const std::string& serviceUrl);
    static std::string requestBody(const std::string& account, const std::string& code,
                                   const std::string& requestId = "");
    // What an answer of the service means.
    static Answer read(const HttpResponse& response);

  protected:
    void onDestroy() override;

  private:
    void send(const PendingRedemptions::Entry& pending);
    void answer(const Answer& answer, const std::string& requestId);

    std::shared_ptr<HttpRequest> request_;
};
