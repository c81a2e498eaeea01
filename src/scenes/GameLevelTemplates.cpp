/*
 * Fills one set with the templates of four subsystems and hands every caller a reference to that
 * same set.
 */
#include "scenes/GameLevelTemplates.hpp"

#include "characters/CharacterTemplates.hpp"
#include "level/FurnitureTemplates.hpp"
#include "level/LevelTemplates.hpp"
#include "liquids/LiquidTemplates.hpp"
#include "pins/PinTemplates.hpp"

const LevelTemplates& GameLevelTemplates::get() {
    // A local static runs the lambda once, even when several threads make the first call.
    static const LevelTemplates set = [] {
        LevelTemplates t;
        FurnitureTemplates::registerAll(t);
        PinTemplates::registerAll(t);
        LiquidTemplates::registerAll(t);
        CharacterTemplates::registerAll(t);
        return t;
    }();
    return set;
}
