/*
 * Checks and repairs UTF-8 by walking the text one character at a time. Both public methods step
 * by the length characterAt returns and differ only at a 0: isValid stops there, while valid
 * writes a replacement and goes on.
 */
#include "engine/Utf8Text.hpp"

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

// Needs `at` below text.size(), since the lead byte is read unchecked; both callers' loop
// conditions ensure it.
size_t Utf8Text::characterAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80;   // the range of the second byte, which rules out overlong forms,
    unsigned char high = 0xBF;  // surrogates and code points past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test must come first: it keeps byte(1) and the loop below from reading past the
    // end.
    if (text.size() - at < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!continuation(byte(i))) return 0;
    return length;
}

bool Utf8Text::isValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = characterAt(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string Utf8Text::valid(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = characterAt(text, at);
        if (length == 0) {
            out += kReplacement;
            // Skips a single byte, so a good character right behind a cut one survives: E2 82 41
            // becomes two replacements and "A".
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}
