#pragma once

#include <string>

// Hands a file or a web address to the desktop's default application (xdg-open). The program is
// started from an argument vector, never through a shell, so nothing in the target can become a
// command; a waiting thread reaps it so that it leaves no zombie.
class DesktopOpener {
  public:
    // False with a reason when xdg-open could not be started. A target that begins with '-' is
    // refused: xdg-open would read it as one of its options.
    static bool open(const std::string& target, std::string* error = nullptr);
};
