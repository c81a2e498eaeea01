/*
 * Destroys whatever enters the trigger tagged "DynamicParticle", lava rocks included, and ignores
 * the rest.
 */
#include "liquids/WaterDestroyerScript.hpp"

#include "engine/Scene.hpp"
#include "engine/physics/Collider.hpp"

void WaterDestroyerScript::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("DynamicParticle")) scene().destroy(other.gameObject());
}
