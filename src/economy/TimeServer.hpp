#pragma once

#include <cstdint>
#include <string_view>

// Keeps the moment at which the app was last sent to the background or shut down, in the
// encrypted entry "LastClosedTime" (decimal Unix seconds).
class TimeServer {
  public:
    static constexpr std::string_view LastClosedTimeKey = "LastClosedTime";

    TimeServer();

    // Stores the engine clock (VimtideBehaviour::CurrentTimeSec) as the close moment.
    void SetLastClosedTimeHandle();
    // The stored close moment; a missing entry reads as the engine clock now.
    int64_t GetLastClosedTimeHandle();
};
