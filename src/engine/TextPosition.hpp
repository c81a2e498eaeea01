#pragma once

#include <cstddef>
#include <string>

// Where a parser stopped in a text, for error messages: "line L, column C". Files are placed
// this way rather than with a parser's own message, which may quote the file's content.
class TextPosition {
  public:
    // `bytesRead` counts the characters read up to and including the offending one (1-based),
    // as JSON parse errors report it.
    static std::string describe(const std::string& text, size_t bytesRead);
};
