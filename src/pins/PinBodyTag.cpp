/*
 * Matches a tag against the touching collider's own object first, then against the object of its
 * body; missing ones are skipped.
 */
#include "pins/PinBodyTag.hpp"

#include "engine/GameObject.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/Rigidbody2D.hpp"

bool PinBodyTag::is(const Collision& collision, std::string_view tag) {
    if (collision.gameObject && collision.gameObject->compareTag(tag)) return true;
    return collision.rigidbody && collision.rigidbody->gameObject().compareTag(tag);
}
