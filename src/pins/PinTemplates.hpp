#pragma once

class LevelTemplates;

// The pins level files place: "Pin" (DragAndMoveScript), "SlidePin" (DragMoveAndRemoveOnMax),
// "RotatingPin" (RotatePIn) and "MovableBlock" (MoveWithTouch). Each carries its outline
// (OutLineOnTouchScript); the pins bring the scene's grab lock along.
class PinTemplates {
  public:
    static void registerAll(LevelTemplates& templates);
};
