#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

// The cost of every frame of a headless run, for the level benchmark: with
// FERROWIN_FRAME_TIMES=FILE the run writes the main thread's CPU milliseconds of each frame, one
// per line, to FILE. With FERROWIN_FRAME_TIMES_DRAW=1 as well, every frame is also drawn
// off-screen (the full canvas, in software) and the drawing counts in its time.
class FrameTimeLog {
  public:
    static constexpr const char* kVariable = "FERROWIN_FRAME_TIMES";
    static constexpr const char* kDrawVariable = "FERROWIN_FRAME_TIMES_DRAW";
    static constexpr size_t kMaxFrames = 1'000'000;  // a longer run keeps its first million

    // The log the environment asks for, if any.
    static std::optional<FrameTimeLog> fromEnvironment();

    bool drawsEveryFrame() const { return draw_; }
    void begin();  // a frame starts
    void end();    // it has been worked and drawn
    // Writes the times; false with `error` naming the file when it cannot.
    bool write(std::string& error) const;

  private:
    FrameTimeLog(std::string file, bool draw) : file_(std::move(file)), draw_(draw) {}
    static double threadMs();

    std::string file_;
    bool draw_ = false;
    std::vector<float> ms_;
    double startedAt_ = 0.0;
};
