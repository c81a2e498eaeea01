#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A JSON file the game cannot use, saying where: the file, the place in it as a JSON pointer
// ("/objects/3/DragAndMoveScript/pinType") and the problem. The message reads
// "FILE: PLACE: PROBLEM"; the place shows as "(top)" for the document as a whole and is left out
// for problems of the file itself (unreadable, too large, not JSON, which name a line and a
// column instead). Keys and texts from the file are shown escaped and shortened, so that a
// hostile file cannot garble or flood the message.
class JsonError : public std::runtime_error {
  public:
    JsonError(std::string file, std::string pointer, std::string problem);
    // A problem of the file as a whole: no place.
    static JsonError ofFile(std::string file, std::string problem);

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& problem() const { return problem_; }

    // A text from the file for a message: in double quotes, control characters escaped, and cut
    // after `maxChars` characters.
    static std::string quoted(std::string_view text, size_t maxChars = 40);
    // A JSON pointer for a message: control characters escaped, long keys cut.
    static std::string shownPointer(std::string_view pointer);

  private:
    JsonError(std::string file, std::string pointer, std::string problem, bool placed);

    std::string file_;
    std::string pointer_;
    std::string problem_;
};
