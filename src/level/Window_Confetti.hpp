#pragma once

#include <vector>

#include "engine/Component.hpp"
#include "engine/Prefab.hpp"
#include "engine/Ref.hpp"
#include "engine/Vec2.hpp"
#include "render/Color.hpp"

class GameObject;
class RectTransform;

// A confetti shower filling the rectangle of the UI object it sits on. It advances by a fixed
// step per frame, not by the frame's time, so it runs on while the world is frozen and looks the
// same at any frame rate. The graphics quality level thins it (GraphicsQuality). Its random
// choices come from its own generator with a fixed seed, so a headless run looks the same every
// time.
class Window_Confetti : public Component {
  public:
    static constexpr float SPAWN_TIMER_MAX = 0.033f;

    // One falling piece. Positions are in the shower's rectangle with y up (the top edge at
    // +height/2), the way the shower's numbers are given; they are turned into the canvas's
    // y-down anchored positions when applied.
    class Confetti {
      public:
        Ref<GameObject> transform;
        Ref<RectTransform> rectTransform;
        Vec2 anchoredPosition;
        float euler = 0.0f;  // rotation about the screen's normal, degrees
        float eulerSpeed = 0.0f;
        Vec2 moveAmount;
        float minimumY = 0.0f;
        float time = 0.01f;

        // Advances one step; true when the piece passed the bottom edge and was removed.
        bool Update();
        void apply();
    };

    Prefab confeti_PF;
    std::vector<Color> colorArray;
    std::vector<Confetti> confettiList;
    float spawnTImer = 0.0f;
    float time = 0.01f;

    void update() override;

  private:
    void spawn();
    Confetti create(Vec2 position, Color color, float minimumY);
};
