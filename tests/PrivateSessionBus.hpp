#pragma once

#include <string>

#include "ChildServer.hpp"

// A D-Bus session bus of its own (dbus-daemon), for tests that talk to desktop services without
// touching the developer's session.
class PrivateSessionBus {
  public:
    PrivateSessionBus()
        : server_({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"},
                  "the dbus-daemon package") {}

    bool ok() const { return server_.ok(); }
    const std::string& address() const { return server_.line(); }
    const std::string& error() const { return server_.error(); }

  private:
    ChildServer server_;
};
