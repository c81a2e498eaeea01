#pragma once

class GameObject;
class Scene;

// Back on the main menu asks before the game closes: a small pop-up "Quit Ferrowin?" with
// "Quit" and "Stay" (and its close button). Quit ends the run the normal way (Engine::requestQuit:
// the loop stops at the end of the frame and everything is stored); Stay, the close button and
// back again close the pop-up.
//
// The handler that opens it lies under all UI (BackKey), so every window of the menu that answers
// back is closed first; only back on the bare menu asks.
class QuitConfirmPopUp {
  public:
    static constexpr const char* kName = "QuitConfirmPopUp";
    // Over the menus and their windows, under the share dialog and the notification toast.
    static constexpr int kCanvasOrder = 450;

    // Builds the hidden pop-up on its own canvas and the handler that opens it.
    static GameObject& addTo(Scene& scene);
};
