#pragma once

class LevelTemplates;

// The level-file templates of the characters and props: "Girl", "Duck", "Dinosaur", "Fruit",
// "Ring", "Spikes", "Boulder", "Bone", "Raft", "Bamboo", "BurnableWood", "BreakableWood" and
// "ClickWood", each with its fields and its component's section (docs/level-format.md). A
// character's `position` is the point between its feet.
class CharacterTemplates {
  public:
    static void registerAll(LevelTemplates& templates);
};
