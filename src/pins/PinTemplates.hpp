#pragma once

class LevelTemplates;

// The pins level files place: "Pin" (DragAndMoveScript), "FallOutPin" (a remove-on-max Pin
// whose RemovePinOnMax drops it at its max spot), "SlidePin" (DragMoveAndRemoveOnMax),
// "RotatingPin" (RotatePIn) and "MovableBlock" (MoveWithTouch). Each carries its outline
// (OutLineOnTouchScript); the pins bring the scene's grab lock along.
class PinTemplates {
  public:
    // Registers the five templates above.
    static void registerAll(LevelTemplates& templates);
};
