#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"
#include "engine/Routine.hpp"

class Button;
class GameObject;
class Text;

// The tappable energy counter: the time-left readout (the object "TimLeft (1)") shows for four
// seconds when the scene starts and for four seconds after each tap; taps during those seconds
// are not taken (the button is not interactable then).
class CurrentEneregyOnClickScript : public Component {
  public:
    static constexpr const char* kReadoutName = "TimLeft (1)";
    // Real seconds: the readout is part of the menus' chrome and must not freeze with a level.
    static constexpr float kShowSeconds = 4.0f;

    Ref<Text> timeLeftText;  // the first label under "TimLeft (1)"
    Ref<Button> btn;         // the button on this object

    void start() override;
    void onEnable() override;

    // Shows the readout for kShowSeconds (or hides it), taps then being refused.
    void toggleView();
    Routine makeViewHidden();

    // Whether the time-left readout shows now.
    bool readoutShown() const;

  private:
    Ref<GameObject> readout_;
    bool started_ = false;
    // The four seconds are running; when the object is hidden meanwhile the routine dies with
    // it, and they start again when it shows, so the counter never stays locked.
    bool hiding_ = false;
};
