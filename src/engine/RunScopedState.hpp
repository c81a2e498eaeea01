#pragma once

#include <functional>

// Class-wide state that belongs to one run. Some of the game's own names are static fields
// (VimtideBehaviour::CurrentTimeSec, Loader::onLoaderCallback, ...); the holder of each registers,
// once, how to forget it, and when the last running engine ends everything registered is
// forgotten, so the next run (the next test, a second engine in one process) starts the way a
// fresh process would. Registered objects of the scene (Singleton instances) need nothing of the
// kind: they are held by Ref and die with their objects.
//
//     const bool Loader::forgottenWithTheRun_ =
//         RunScopedState::forgetAtRunEnd([] { Loader::onLoaderCallback = nullptr; });
class RunScopedState {
  public:
    // Call from a static initialiser of the holder's source file; returns true.
    static bool forgetAtRunEnd(std::function<void()> forget);
    // The engine calls it when the last running engine has destroyed its scene.
    static void forgetAll();
};
