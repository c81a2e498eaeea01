/*
 * Builds the one-line message of a JSON error from its file, place and problem, and keeps the
 * three parts for the accessors. Keys and texts pass through one escaping helper, which counts
 * characters rather than bytes.
 */
#include "engine/JsonError.hpp"

#include <cstdio>

namespace {
// Applies to each key of a pointer, not to the pointer as a whole.
constexpr size_t kMaxShownKey = 40;

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Appends `text` with control characters escaped, stopping after `maxChars` characters (UTF-8
// sequences are kept whole). True when it was cut.
bool appendEscaped(std::string& out, std::string_view text, size_t maxChars) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only a byte that starts a character counts, and the cut comes when one too many starts:
        // 40 characters pass whole, the 41st returns true.
        if (!isContinuationByte(c) && chars++ == maxChars) return true;
        if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return false;
}
}  // namespace

JsonError::JsonError(std::string file, std::string pointer, std::string problem)
    : JsonError(std::move(file), std::move(pointer), std::move(problem), true) {}

JsonError JsonError::ofFile(std::string file, std::string problem) {
    return JsonError(std::move(file), {}, std::move(problem), false);
}

// The base class is built first, so the message reads the arguments before the members move them
// away.
JsonError::JsonError(std::string file, std::string pointer, std::string problem, bool placed)
    : std::runtime_error(
          file + ": " +
          (placed ? (pointer.empty() ? std::string("(top)") : shownPointer(pointer)) + ": " : std::string()) +
          problem),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      problem_(std::move(problem)) {}

std::string JsonError::quoted(std::string_view text, size_t maxChars) {
    std::string out = "\"";
    if (appendEscaped(out, text, maxChars)) out += "...";
    return out + "\"";
}

std::string JsonError::shownPointer(std::string_view pointer) {
    std::string out;
    size_t start = 0;
    while (start < pointer.size()) {
        // Searching from start + 1 skips the slash that opens this step: "/objects/3" gives
        // "objects", then "3".
        size_t end = pointer.find('/', start + 1);
        if (end == std::string_view::npos) end = pointer.size();
        out += '/';
        if (appendEscaped(out, pointer.substr(start + 1, end - start - 1), kMaxShownKey)) out += "...";
        start = end;
    }
    return out;
}
