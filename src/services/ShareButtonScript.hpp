#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/Component.hpp"

// The win screen's share button: builds the boast text, captures the screen at the end of the
// frame into "shared img.png" in the cache folder, and hands picture and text to the share sheet.
class ShareButtonScript : public Component {
  public:
    static constexpr const char* kScreenshotName = "shared img.png";
    static constexpr const char* kSubject = "Game Name";

    std::string shareMessage;

    // Builds the message and shares it with a screenshot taken at the end of this frame.
    void ClickShareButton(const std::string& level, const std::string& time, const std::string& score);

    // "I won Level: 12 at  01:15 and my score is 1125, Can you do it better? Download Ferrowin at <url>"
    static std::string messageFor(const std::string& level, const std::string& time, const std::string& score,
                                  const std::string& storePageUrl);
    // Where the screenshot goes: the run's cache folder (see setCacheFolder), else the player's
    // cache folder ($XDG_CACHE_HOME/ferrowin).
    static std::filesystem::path screenshotFile();
    // The cache folder of this run (the app sets it from its data folders, e.g. under --data-dir).
    static void setCacheFolder(std::optional<std::filesystem::path> folder) {
        cacheFolder_ = std::move(folder);
    }

  private:
    Routine takeScreenshotAndShare();

    static inline std::optional<std::filesystem::path> cacheFolder_;
};
