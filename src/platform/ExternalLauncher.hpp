#pragma once

#include <string>

// Opens a file or a web address in the desktop's own program for it (xdg-open). The program is
// started from an argument vector, never through a shell, so nothing in the target can become
// a command; a waiting thread reaps it so that it leaves no zombie.
class ExternalLauncher {
  public:
    // `target` is a web address (http:// or https://) or a file path; a path is made absolute so
    // that it can never be read as an option. False with a reason when nothing was started.
    static bool open(const std::string& target, std::string* error = nullptr);
};
