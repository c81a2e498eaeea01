/*
 * Applies the chosen look once, on the first update, to the skeleton found on the object or below
 * it.
 */
#include "scenes/GalleryPose.hpp"

#include "art/CharacterEffects.hpp"
#include "engine/Scene.hpp"
#include "engine/animation/SkeletonAnimation.hpp"
#include "render/EffectTemplates.hpp"

void GalleryPose::update() {
    // After the characters' own start, which plays their idle and draws a duck's skin.
    if (posed_) return;
    // Set before the search, so an object without a skeleton is tried once and then left alone.
    posed_ = true;
    SkeletonAnimation* skeleton = gameObject().getComponentInChildren<SkeletonAnimation>();
    if (!skeleton) return;
    if (!animation.empty()) skeleton->state().SetAnimation(0, animation, true);
    if (!skin.empty()) skeleton->SetSkin(skin);
    if (eaten) {
        skeleton->gameObject().setActive(false);
        scene().instantiate(EffectTemplates::get(CharacterEffects::kPileOfBones),
                            transform().position() - Vec2{0.0f, 0.3f});
    }
}
