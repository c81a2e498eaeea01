/*
 * Offsets the head from the rest position stored once in start(), never from its current one, so
 * repeated bites cannot add up to a drift. Outside the bite state the lunge is 0 and the head
 * returns to rest.
 */
#include "characters/BiteLunge.hpp"

#include "characters/DinoFigure.hpp"
#include "engine/GameObject.hpp"
#include "engine/animation/Animator.hpp"

void BiteLunge::start() {
    animator_ = gameObject().getComponentInParent<Animator>();
    rest_ = transform().localPosition();
}

void BiteLunge::lateUpdate() {
    const Animator* a = animator_.get();
    const float lunge =
        a && a->currentState() == kBiteState ? DinoFigure::lungeAt(a->normalizedTime()) : 0.0f;
    // Moving a collider rebuilds its shape: only when the lunge changed.
    if (lunge == applied_) return;
    applied_ = lunge;
    transform().setLocalPosition(rest_ + DinoFigure::kLunge * lunge);
}
