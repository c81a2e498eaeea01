#include "economy/VimtideText.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// The whole of `text` as a decimal number, as std::from_chars reads it: no leading space or sign
// other than '-', no hexadecimal.
bool readDouble(std::string_view text, double& value) {
#ifdef __cpp_lib_to_chars
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
#else
    // A standard library without float from_chars (the web build's).
    if (text.empty() || text.front() == '+' || text.find_first_of("xX") != std::string_view::npos)
        return false;
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size();
#endif
}
}  // namespace

std::optional<int64_t> VimtideText::ParseMoment(std::string_view text) {
    text = trimmed(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0.0;
    if (!readDouble(text, value) || !std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (whole >= 9223372036854775808.0 || whole < -9223372036854775808.0) return std::nullopt;
    return static_cast<int64_t>(whole);
}

std::optional<int> VimtideText::ParseAmount(std::string_view text) {
    text = trimmed(text);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12.5" stops at the point and is refused here, though ParseMoment reads it as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
