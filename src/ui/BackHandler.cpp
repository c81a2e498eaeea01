/*
 * Tests by default through the handler's component side; a handler that is no Component counts as
 * closed.
 */
#include "ui/BackHandler.hpp"

#include "engine/Component.hpp"

bool BackHandler::isBackOpen() const {
    const auto* component = dynamic_cast<const Component*>(this);
    return component && component->isActiveAndEnabled();
}
