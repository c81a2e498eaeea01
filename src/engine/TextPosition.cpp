/*
 * Turns a parser's byte count into a line and column by walking the text before the offending
 * byte.
 */
#include "engine/TextPosition.hpp"

std::string TextPosition::describe(const std::string& text, size_t bytesRead) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < bytesRead && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
