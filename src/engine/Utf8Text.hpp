#pragma once

#include <string>
#include <string_view>

// Text that came from outside (a message of SQLite quoting damaged bytes, a file name) made safe
// to write into a JSON report or to show: every byte that does not start a well-formed UTF-8
// character (a stray continuation byte, a cut or overlong sequence, a surrogate, a code point past
// U+10FFFF) becomes the replacement character U+FFFD; valid text comes back unchanged.
class Utf8Text {
  public:
    // The text with every ill-formed byte replaced, and whether there is none.
    static std::string valid(std::string_view text);
    static bool isValid(std::string_view text);

  private:
    // The length of the well-formed character at `at`, or 0 when none starts there.
    static size_t characterAt(std::string_view text, size_t at);
};
