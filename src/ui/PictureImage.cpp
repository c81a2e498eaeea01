/*
 * Has the painter fit the picture inside the element less frameWidth on each side, then strokes a
 * frame round the rectangle it reports back and records in drawn_ whether there was one.
 */
#include "ui/PictureImage.hpp"

#include "render/Painter.hpp"
#include "ui/RectTransform.hpp"

void PictureImage::draw(Painter& painter, RectTransform& rt) {
    const RectF box = rt.localRect();
    const float inset = frameWidth;
    const RectF inner{box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset};
    const RectF shown = file.empty() ? RectF{} : painter.drawPicture(file, inner);
    drawn_ = !shown.empty();
    if (!drawn_) return;
    // A white frame round the picture, like a printed photo.
    const RectF frame{shown.x - inset / 2, shown.y - inset / 2, shown.w + inset, shown.h + inset};
    painter.strokeRoundedRect(frame, inset, inset, frameColor);
}
