#pragma once

#include <functional>

#include "engine/Component.hpp"
#include "ui/BackHandler.hpp"

// A back handler made of two functions, for screens built in code that have no script of their
// own (a dialog, a stand-in pop-up, a menu's way back).
//
//     dialog.addComponent<BackAction>().action = [] { closeTheDialog(); };
class BackAction : public Component, public BackHandler {
  public:
    // When set, decides alone whether a press is for this handler; unset: while active.
    std::function<bool()> open;
    std::function<void()> action;

    bool isBackOpen() const override { return open ? open() : BackHandler::isBackOpen(); }
    void onBackPressed() override {
        if (action) action();
    }
};
