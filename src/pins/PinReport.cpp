/*
 * Reads the state of the DragAndMoveScript pins into a JSON array, one object per pin, without
 * changing the scene.
 */
#include "pins/PinReport.hpp"

#include "engine/Scene.hpp"
#include "pins/DragAndMoveScript.hpp"

nlohmann::json PinReport::section(const Scene& scene) {
    // Starting from array() makes a scene without such pins report an empty list instead of null.
    nlohmann::json pins = nlohmann::json::array();
    for (const DragAndMoveScript* pin : scene.findObjectsOfType<DragAndMoveScript>(true)) {
        const Vec2 at = pin->transform().position();
        pins.push_back({{"name", pin->gameObject().name()},
                        {"type", DragAndMoveScript::pinTypeName(pin->pinType)},
                        {"held", pin->moveAllowed},
                        {"removed", pin->isRemoved()},
                        {"position", {at.x, at.y}},
                        {"headCoveredBy", pin->headCoveredBy()}});
    }
    return pins;
}
