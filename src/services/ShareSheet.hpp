#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The desktop's stand-in for a phone's native share sheet. A request is built the way the game
// builds a native one (a file, a subject, a text, a result callback) and then shared: an in-game
// dialog "Share" shows the picture (a thumbnail of the file) and the text; with desktop
// integration on (the windowed game) the text also goes to the clipboard and the picture goes to
// the desktop's viewer (DesktopLauncher::openFile). The callback hears the result ("Completed"
// when the dialog is closed with Done, "Dismissed" when it is closed otherwise, by its close
// button or the back key) and the chosen target ("Clipboard" when the text was copied, else "").
//
//     ShareSheet().AddFile(png).SetSubject("Game Name").SetText(message)
//         .SetCallback([](const std::string& result, const std::string& app) { ... }).Share();
class ShareSheet {
  public:
    using Callback = std::function<void(const std::string& result, const std::string& target)>;

    struct Request {
        std::optional<std::filesystem::path> file;
        std::string subject;
        std::string text;
    };

    // The request's parts; each returns the sheet for chaining.
    ShareSheet& AddFile(const std::filesystem::path& file);
    ShareSheet& SetSubject(std::string subject);
    ShareSheet& SetText(std::string text);
    ShareSheet& SetCallback(Callback callback);
    // Opens the dialog in the running scene (with no engine running, reports "Failed" at once).
    void Share();

    // Clipboard and picture viewer: on in the windowed game, off by default so that headless
    // runs and tests never reach outside the process.
    static void setDesktopIntegration(bool enabled) { desktopIntegration_ = enabled; }
    static bool desktopIntegration() { return desktopIntegration_; }

    // The latest request shared in this run.
    static const std::optional<Request>& lastRequest() { return lastRequest_; }

    // Puts `text` on the clipboard; needs SDL video (a window). False with a reason otherwise.
    static bool copyToClipboard(const std::string& text, std::string* error = nullptr);

    static constexpr const char* kDialogName = "ShareSheet";

  private:
    void openDialog(const std::string& target);

    Request request_;
    Callback callback_;

    static inline bool desktopIntegration_ = false;
    static inline std::optional<Request> lastRequest_;
    static const bool forgottenWithTheRun_;
};
