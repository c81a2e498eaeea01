#pragma once

#include <functional>

#include "render/Color.hpp"
#include "ui/DragHandler.hpp"
#include "ui/Selectable.hpp"
#include "ui/UiEvent.hpp"
#include "ui/UiGraphic.hpp"

class RectTransform;

// A horizontal slider from minValue (left) to maxValue (right), drawn as a rounded track, a
// filled part and a round handle. Pressing or dragging on it moves the value to the finger;
// onValueChanged hears only real changes. With wholeNumbers the value snaps to integers.
class Slider : public Selectable, public DragHandler, public UiGraphic {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    Color trackColor = Color::hex(0xE9D8C4);
    Color fillColor = Color::hex(0xFF9F1C);
    Color handleColor = Colors::White;
    float trackThickness = 0.34f;  // of the element's height

    // How the handle's travel (0 at the left end, 1 at the right) maps to values and back: linear
    // from minValue to maxValue unless both are set (a volume in decibels whose left end mutes).
    std::function<float(float travel)> valueAtTravel;
    std::function<float(float value)> travelOfValue;

    // Clamped to the range (and snapped with wholeNumbers); onValueChanged hears a real change only.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The handle's travel, 0 to 1, through the mapping above when one is set.
    float normalizedValue() const;
    void setNormalizedValue(float t);
    // The value the slider would take for a finger at this canvas point.
    float valueAtScreenPoint(Vec2 canvasPoint);

    void awake() override { value = clampValue(value); }
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void draw(Painter& painter, RectTransform& rt) override;

  private:
    bool mapped() const;
    float valueAt(float travel) const;
    float clampValue(float v) const;
    void set(float v, bool notify);
    void follow(Vec2 canvasPoint);
};
