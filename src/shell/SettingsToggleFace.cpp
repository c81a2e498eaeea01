/*
 * Copies the toggle's on or off state into the caption's colour and outline and the stars' tint,
 * reading it afresh at every refresh; without a toggle nothing is touched.
 */
#include "shell/SettingsToggleFace.hpp"

#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/Toggle.hpp"

void SettingsToggleFace::refresh() {
    const Toggle* t = toggle.get();
    if (!t) return;
    if (Text* c = caption.get()) {
        c->color = t->isOn ? captionOn : captionOff;
        c->outlineWidth = t->isOn ? 4.0f : 0.0f;
    }
    for (const Ref<Image>& star : stars)
        if (Image* s = star.get()) s->sprite.iconColor = t->isOn ? starOn : starOff;
}
