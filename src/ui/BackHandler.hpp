#pragma once

// Implemented by components that answer the back key (Esc, the phone's back button): a pop-up
// that closes, a screen that resumes or leads back, a menu that asks before quitting. A press goes
// to one handler only, the top-most open one (see BackKey), so a pop-up over a screen is closed
// before the screen hears anything.
class BackHandler {
  public:
    virtual ~BackHandler() = default;
    // Whether a press is for this handler now. By default: while its component is active and
    // enabled. A screen that stays in place and is open only in some state says so here.
    virtual bool isBackOpen() const;
    virtual void onBackPressed() = 0;
};
