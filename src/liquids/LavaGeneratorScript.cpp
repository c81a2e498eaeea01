/*
 * Filters leaving colliders by the drop tag and hands the copying to LavaPlacement, which ignores
 * an empty template.
 */
#include "liquids/LavaGeneratorScript.hpp"

#include "engine/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "liquids/LavaPlacement.hpp"

void LavaGeneratorScript::onTriggerExit(Collider& other) {
    if (other.gameObject().compareTag("DynamicParticle")) LavaPlacement::place(*this, PE, i);
}
