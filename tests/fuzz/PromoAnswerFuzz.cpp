#include "FuzzText.hpp"
#include "HttpAnswer.hpp"
#include "services/PromoCodeClient.hpp"

// The promo-code service's answer (docs/promo-protocol.md): OK with a value, Error with a
// message, or Error with the reason logged; texts never past their limit.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PromoCodeClient::Answer answer = PromoCodeClient::read(httpAnswer(fuzzText(data, size)));
    if (answer.value.size() > PromoCodeClient::kMaxAnswerText ||
        answer.error.size() > PromoCodeClient::kMaxAnswerText)
        __builtin_trap();
    if (answer.state != PromoCodeClient::State::OK && answer.state != PromoCodeClient::State::Error)
        __builtin_trap();
    return 0;
}
