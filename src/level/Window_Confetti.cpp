/*
 * Drops coloured pieces from the top edge of the rectangle and moves them down until they pass the
 * bottom one. Each update first advances the live pieces, removing finished ones, then counts the
 * spawn timer down and adds at most one new piece.
 */
#include "level/Window_Confetti.hpp"

#include "art/GraphicsQuality.hpp"
#include "engine/Random.hpp"
#include "engine/Scene.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"

void Window_Confetti::update() {
    // Finished pieces leave the list after the walk, so none is skipped.
    std::erase_if(confettiList, [](Confetti& piece) { return piece.Update(); });

    // A lower quality level throws fewer pieces: the same shower, thinner.
    spawnTImer -= time;
    if (spawnTImer <= 0.0f) {
        // Adding the interval instead of resetting to it carries the overshoot on: at density 1,
        // steps of 0.01 against 0.033 average one piece every 3.3 frames.
        spawnTImer += SPAWN_TIMER_MAX / GraphicsQuality::detail().confettiDensity;
        spawn();
    }
}

void Window_Confetti::spawn() {
    auto* own = getComponent<RectTransform>();
    if (!own || !confeti_PF || colorArray.empty()) return;
    const float w = own->rect().w, h = own->rect().h;
    Vec2 position{Random::Range(-w / 2.0f, w / 2.0f), h / 2.0f};
    // The index relies on the integer Range leaving out its upper bound.
    const Color color = colorArray[Random::Range(0, static_cast<int>(colorArray.size()))];
    confettiList.push_back(create(position, color, -h / 2.0f));
}

Window_Confetti::Confetti Window_Confetti::create(Vec2 position, Color color, float minimumY) {
    GameObject& object = scene().instantiate(confeti_PF, {}, 0.0f, &gameObject());
    Confetti piece;
    piece.transform = &object;
    piece.rectTransform = object.getComponent<RectTransform>();
    piece.anchoredPosition = position;
    piece.minimumY = minimumY;
    if (piece.rectTransform)
        piece.rectTransform->setSizeDelta(piece.rectTransform->sizeDelta * Random::Range(0.8f, 1.2f));
    piece.euler = Random::Range(0.0f, 360.0f);
    piece.eulerSpeed = Random::Range(100.0f, 200.0f);
    if (Random::Range(0, 2) == 1) piece.eulerSpeed = -piece.eulerSpeed;
    piece.moveAmount = {0.0f, Random::Range(-150.0f, -50.0f)};
    if (auto* image = object.getComponent<Image>()) image->color = color;
    piece.time = 0.01f;
    // Places the new object at once, so it is not seen at the prefab's own position before its
    // first Update().
    piece.apply();
    return piece;
}

// A piece at -100 moves 1 unit a step, so it crosses a rectangle 600 high in about 600 frames.
bool Window_Confetti::Confetti::Update() {
    anchoredPosition += moveAmount * time;
    euler += eulerSpeed * time;
    apply();
    if (anchoredPosition.y >= minimumY) return false;
    if (GameObject* object = transform.get()) object->scene().destroy(*object);
    return true;
}

// Only y changes sign; the stored position stays y-up, which is what the minimumY test compares.
void Window_Confetti::Confetti::apply() {
    if (rectTransform) rectTransform->setAnchoredPosition({anchoredPosition.x, -anchoredPosition.y});
    if (GameObject* object = transform.get()) object->transform().setLocalRotation(euler);
}
