#pragma once

#include <string>

#include "ChildServer.hpp"

// A virtual X server of its own (Xvfb) with one screen of the given size, for window tests that
// need a particular display (a laptop's 1366 x 768). Xvfb picks a free display number.
class PrivateXServer {
  public:
    PrivateXServer(int width, int height)
        : server_(
              {"Xvfb", "-displayfd", "{fd}", "-screen", "0",
               std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp", "-noreset"},
              "the xvfb package"),
          display_(server_.ok() ? ":" + server_.line() : "") {}

    bool ok() const { return server_.ok(); }
    const std::string& display() const { return display_; }
    const std::string& error() const { return server_.error(); }

  private:
    ChildServer server_;
    std::string display_;
};
