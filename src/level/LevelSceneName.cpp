/*
 * Cuts a scene name after its fifth character and reads the tail as an int, a float or label text.
 * Only isLevelName checks the head; the other readers take whatever name they get.
 */
#include "level/LevelSceneName.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {
std::string_view rest(std::string_view name) {
    return name.size() > LevelSceneName::kPrefix.size() ? name.substr(LevelSceneName::kPrefix.size())
                                                        : std::string_view{};
}
}  // namespace

int LevelSceneName::number(std::string_view sceneName) {
    std::string_view digits = rest(sceneName);
    int n = 0;
    // Parsing stops at the first character that is not a digit, so "Level12b" gives 12; a number
    // too big for int gives 0.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc{} ? n : 0;
}

float LevelSceneName::numberAsFloat(std::string_view sceneName) {
    // strtof needs a terminating null, which a string_view does not promise, hence the copy.
    std::string digits(rest(sceneName));
    return digits.empty() ? 0.0f : std::strtof(digits.c_str(), nullptr);
}

std::string LevelSceneName::label(std::string_view sceneName) {
    std::string_view head = sceneName.substr(0, std::min(sceneName.size(), kPrefix.size()));
    return std::string(head) + ": " + std::string(rest(sceneName));
}

bool LevelSceneName::isLevelName(std::string_view sceneName) {
    if (!sceneName.starts_with(kPrefix)) return false;
    std::string_view digits = rest(sceneName);
    // Nine digits at most keep an accepted number within a 32-bit int.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0') return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}
