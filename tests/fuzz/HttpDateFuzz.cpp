#include "FuzzText.hpp"
#include "HttpAnswer.hpp"
#include "platform/HttpDate.hpp"

// The network time: the "date" header of a HEAD answer (docs/online.md), as OnlineTimeScript
// reads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const HttpResponse response = httpAnswer(fuzzText(data, size));
    const std::optional<std::string> date = response.header("date");
    const std::optional<int64_t> seconds = date ? HttpDate::parse(*date) : std::nullopt;
    // Four-digit years: from year 1 to 9999.
    if (seconds && (*seconds < -62135596800LL || *seconds > 253402300799LL)) __builtin_trap();
    return 0;
}
