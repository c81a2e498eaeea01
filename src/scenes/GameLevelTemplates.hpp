#pragma once

class LevelTemplates;

// The game's level templates: every subsystem's, registered once on first use. A subsystem adds
// its own with one line here (`XTemplates::registerAll(set)`).
class GameLevelTemplates {
  public:
    // The set, built on the first call.
    static const LevelTemplates& get();
};
