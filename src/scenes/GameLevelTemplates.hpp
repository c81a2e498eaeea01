#pragma once

class LevelTemplates;

// The game's level templates: every subsystem's, registered once on first use. A subsystem adds
// its own with one line here (`XTemplates::registerAll(set)`).
class GameLevelTemplates {
  public:
    static const LevelTemplates& get();
};
