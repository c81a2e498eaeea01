#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The cost of every frame of a headless run, for the level benchmark: with
// FERROWIN_FRAME_TIMES=FILE the run writes the main thread's CPU milliseconds of each frame, one
// per line, to FILE. With FERROWIN_FRAME_TIMES_DRAW=1 as well, every frame is also drawn
// off-screen (the full canvas, in software) and the drawing counts in its time.
// In a window the time is the wall clock's (the graphics driver may draw on threads of its own,
// and the frame is done when it has been presented), and each line also gives the frame's draw
// calls: "MS CALLS".
class FrameTimeLog {
  public:
    static constexpr const char* kVariable = "FERROWIN_FRAME_TIMES";
    static constexpr const char* kDrawVariable = "FERROWIN_FRAME_TIMES_DRAW";
    // The quality level (0 Low, 1 Medium, 2 High) a measured run plays at, whatever is stored.
    static constexpr const char* kQualityVariable = "FERROWIN_FRAME_TIMES_QUALITY";
    static constexpr size_t kMaxFrames = 1'000'000;  // a longer run keeps its first million

    // The log the environment asks for, if any.
    static std::optional<FrameTimeLog> fromEnvironment();
    // The quality level the environment asks a measured run for, if any.
    static std::optional<int> qualityFromEnvironment();

    bool drawsEveryFrame() const { return draw_; }
    // Times frames on the wall clock and logs the draw calls `drawCalls` counts (a running total).
    void measureWindow(std::function<uint64_t()> drawCalls);
    void begin();  // a frame starts
    void end();    // it has been worked and drawn
    // Writes the times; false with `error` naming the file when it cannot.
    bool write(std::string& error) const;

  private:
    FrameTimeLog(std::string file, bool draw) : file_(std::move(file)), draw_(draw) {}
    double nowMs() const;

    std::string file_;
    bool draw_ = false;
    std::function<uint64_t()> drawCalls_;
    std::vector<float> ms_;
    std::vector<uint32_t> calls_;
    double startedAt_ = 0.0;
    uint64_t callsAtStart_ = 0;
};
