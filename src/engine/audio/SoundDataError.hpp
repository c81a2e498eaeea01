#pragma once

#include <stdexcept>
#include <string>

// A sound definitions file that cannot be used: missing, not JSON, or an entry that is wrong.
// The message names the file and the place in it as a JSON pointer ("/cues/4/params/freq").
class SoundDataError : public std::runtime_error {
  public:
    SoundDataError(const std::string& file, const std::string& pointer, const std::string& problem)
        : std::runtime_error(file + (pointer.empty() ? "" : ": " + pointer) + ": " + problem),
          file_(file),
          pointer_(pointer) {}

    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }

  private:
    std::string file_;
    std::string pointer_;
};
