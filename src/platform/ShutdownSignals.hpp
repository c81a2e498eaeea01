#pragma once

// SIGTERM, SIGINT and SIGHUP end the game the normal way in a window and headless: the handler
// only notes which signal came (async-signal-safe), the frame loop ends at the next frame
// boundary, and the normal shutdown writes the report and stores everything (the energy amount
// and the close moment among it). A second signal of the same kind while shutting down takes
// its default action, so a stuck shutdown can still be stopped.
class ShutdownSignals {
  public:
    // Installs the handlers (before SDL starts, which then leaves them alone) and unblocks the
    // three signals, so one that arrived while they were blocked is delivered now.
    static void install();
    // True once one of the three signals came.
    static bool requested();
    // The signal that came, or 0.
    static int signal();
    // "SIGTERM", "SIGINT", "SIGHUP", or "a signal".
    static const char* name(int signal);
    // Forgets a signal that came (tests).
    static void clear();
};
