#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <streambuf>
#include <string>

// The platform log (std::clog): the game's diagnostic lines (a request that failed, a purchase
// service that is not there, a reward claimed) are for whoever looks into a problem, not for the
// console of a player. While a GameLog lives they go to a log file in the cache folder (rewritten
// at each start, at most kMaxBytes a run) and, with `echo` (--verbose), to the standard error as
// well. The standard error itself keeps what a player must see (a damaged settings file, a level
// that cannot be read). When the file cannot be written the lines stay on the standard error.
class GameLog {
  public:
    static constexpr const char* kFileName = "ferrowin.log";
    static constexpr std::streamsize kMaxBytes = 4 * 1024 * 1024;

    GameLog(const std::filesystem::path& file, bool echo);
    ~GameLog();  // std::clog writes where it did before
    GameLog(const GameLog&) = delete;
    GameLog& operator=(const GameLog&) = delete;

    // Whether the lines reach the file.
    bool writesFile() const { return sink_.fileOpen(); }

  private:
    class Sink : public std::streambuf {
      public:
        Sink(const std::filesystem::path& file, bool echo);
        bool fileOpen() const { return file_.is_open(); }

      protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

      private:
        std::ofstream file_;
        std::streamsize written_ = 0;
        bool echo_;
    };

    Sink sink_;
    std::streambuf* previous_;
};
