/*
 * Shares a win as text with a picture of the screen. A click builds the message and starts a
 * routine, which waits for the end of the frame, captures the screen to a file and opens the share
 * sheet. If the capture fails, the sheet still opens with the text.
 */
#include "services/ShareButtonScript.hpp"

#include <iostream>

#include "platform/DataFolders.hpp"
#include "platform/Settings.hpp"
#include "render/ScreenCapture.hpp"
#include "services/ShareSheet.hpp"

std::string ShareButtonScript::messageFor(const std::string& level, const std::string& time,
                                          const std::string& score, const std::string& storePageUrl) {
    return "I won " + level + " at  " + time + " and my score is " + score +
           ", Can you do it better? Download Ferrowin at " + storePageUrl;
}

std::filesystem::path ShareButtonScript::screenshotFile() {
    std::filesystem::path folder =
        cacheFolder_ ? *cacheFolder_ : DataFolders::resolve(std::nullopt).cacheDir();
    return folder / kScreenshotName;
}

void ShareButtonScript::ClickShareButton(const std::string& level, const std::string& time,
                                         const std::string& score) {
    // Stored in the member before the routine starts, since the routine reads it from there after
    // its wait.
    shareMessage = messageFor(level, time, score, Settings::get().storePageUrl());
    startRoutine(takeScreenshotAndShare());
}

Routine ShareButtonScript::takeScreenshotAndShare() {
    // The frame must be drawn completely before it is read.
    co_await WaitForEndOfFrame{};
    const std::filesystem::path file = screenshotFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string problem;
    // A folder error skips the capture and leaves problem empty, so the log line below picks its
    // text from ec in that case.
    bool captured = !ec && ScreenCapture::captureToPNG(file.string(), &problem);
    if (!captured) {
        // An older picture must not go out as this win's: share the text alone.
        std::clog << "share: no screenshot: " << (ec ? ec.message() : problem) << "\n";
        // This call overwrites ec, so it has to come after the log line that reads it.
        std::filesystem::remove(file, ec);
    }
    ShareSheet sheet;
    if (captured) sheet.AddFile(file);
    sheet.SetSubject(kSubject)
        .SetText(shareMessage)
        .SetCallback([](const std::string& result, const std::string& app) {
            // Captures nothing, so it does not depend on this script or the local sheet still
            // existing when the result arrives.
            std::clog << "Share result: " << result << ", selected app: " << app << "\n";
        });
    sheet.Share();
}
