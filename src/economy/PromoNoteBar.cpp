/*
 * Recolours the strip each frame: white behind a visible, non-empty note, transparent when the
 * note is missing, inactive or empty.
 */
#include "economy/PromoNoteBar.hpp"

#include "engine/GameObject.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"

void PromoNoteBar::lateUpdate() {
    Image* strip = bar.get();
    const Text* line = note.get();
    if (!strip) return;
    const bool shown = line && line->gameObject().activeInHierarchy() && !line->text.empty();
    strip->color = shown ? Colors::White : Colors::Transparent;
}
