#pragma once

#include <future>

// How work meant for a thread of its own is started. The browser build has no threads (they need
// a page served with cross-origin isolation headers): there such work is deferred until its result
// is first needed, on the main thread.
namespace BackgroundWork {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif
inline constexpr std::launch kLaunch = kThreads ? std::launch::async : std::launch::deferred;
}  // namespace BackgroundWork
