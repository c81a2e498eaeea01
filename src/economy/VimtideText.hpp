#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The text form of the numbers the energy engine stores: decimal text, moments read back as a
// double and truncated toward zero, amounts read back as an int.
class VimtideText {
  public:
    VimtideText() = delete;

    static std::string FromMoment(int64_t unixSeconds) { return std::to_string(unixSeconds); }
    static std::string FromAmount(int amount) { return std::to_string(amount); }

    // Surrounding white space is allowed; anything else that is not a finite number in the
    // 64-bit range gives nullopt.
    static std::optional<int64_t> ParseMoment(std::string_view text);
    // A whole decimal int (optional sign, surrounding white space allowed), else nullopt.
    static std::optional<int> ParseAmount(std::string_view text);
};
