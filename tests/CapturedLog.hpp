#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Everything written to the platform log (std::clog) while it lives.
class CapturedLog {
  public:
    CapturedLog() : previous_(std::clog.rdbuf(text_.rdbuf())) {}
    ~CapturedLog() { std::clog.rdbuf(previous_); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::string text() const { return text_.str(); }

  private:
    std::ostringstream text_;
    std::streambuf* previous_;
};
