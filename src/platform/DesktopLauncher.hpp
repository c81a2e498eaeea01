#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Hands a web address or a file to the desktop's opener (xdg-open), the way a phone opens an
// external link or a picture. The opener is started from an argument vector, never through a
// shell, so nothing in the address or path can become a command.
//
// Launching is off by default so that headless runs and tests never reach outside the process;
// the windowed game switches it on. Every request is recorded either way (lastRequest()).
class DesktopLauncher {
  public:
    // An http:// or https:// address without white space or control characters: the only kind
    // openUrl hands on (it can then never be read as an option or a local file).
    static bool isWebAddress(const std::string& text);

    // Opens a web address in the system browser. False with a reason when the address is not a
    // web address or the opener could not be started (launching off: true, nothing started).
    static bool openUrl(const std::string& url, std::string* error = nullptr);
    // Opens a file in the desktop's viewer, by its absolute path.
    static bool openFile(const std::filesystem::path& file, std::string* error = nullptr);

    // Off, requests are only recorded.
    static void setEnabled(bool enabled) { enabled_ = enabled; }
    static bool enabled() { return enabled_; }

    // The latest target handed to the opener (or that would have been, with launching off).
    static const std::optional<std::string>& lastRequest() { return lastRequest_; }
    static void clearLastRequest() { lastRequest_.reset(); }

    // The opener program; "xdg-open" unless a test puts a recorder in its place.
    static void setProgram(std::string program) { program_ = std::move(program); }
    static const std::string& program() { return program_; }

    // Starts the opener on `target` exactly as open does and waits for it to end: its exit code,
    // or nullopt with a reason when it could not be started.
    static std::optional<int> runToEnd(const std::string& target, std::string* error = nullptr);

  private:
    static bool launch(const std::string& target, std::string* error);
    static std::optional<int> spawn(const std::string& target, std::string* error);

    static inline bool enabled_ = false;
    static inline std::optional<std::string> lastRequest_;
    static inline std::string program_ = "xdg-open";
};
