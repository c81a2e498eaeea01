/*
 * Holds a table of quality levels that is never empty and an index kept inside it, which current()
 * relies on. The static functions forward to the current engine's settings.
 */
#include "engine/QualitySettings.hpp"

#include <algorithm>

#include "engine/Engine.hpp"

QualitySettings::QualitySettings() : levels_{{"Default", true, true}} {}

void QualitySettings::setLevels(std::vector<Level> levels, int current) {
    if (levels.empty()) return;
    levels_ = std::move(levels);
    // Comes after the new table is in place, since clamping uses its size.
    setLevel(current);
}

void QualitySettings::setLevel(int index) {
    current_ = std::clamp(index, 0, levelCount() - 1);
}

int QualitySettings::GetQualityLevel() {
    Engine* engine = Engine::current();
    return engine ? engine->quality().level() : 0;
}

void QualitySettings::SetQualityLevel(int index) {
    if (Engine* engine = Engine::current()) engine->quality().setLevel(index);
}

const QualitySettings::Level& QualitySettings::currentLevel() {
    // Static, so the returned reference stays valid without an engine.
    static const QualitySettings defaults;
    Engine* engine = Engine::current();
    return engine ? engine->quality().current() : defaults.current();
}
