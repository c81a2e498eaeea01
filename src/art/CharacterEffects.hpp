#pragma once

// The effects of the characters and props, loaded by resource path like the game's others:
// the chomp of the dinosaur's bite, the pile of bones left behind, drowning bubbles, the hit of
// spikes, the dust of a boulder strike and the splinters of something broken. Drawn by code.
class CharacterEffects {
  public:
    static constexpr const char* kEaten = "Effects/Eaten";
    static constexpr const char* kPileOfBones = "Effects/PileOfBones";
    static constexpr const char* kBubbles = "Effects/Bubbles";
    static constexpr const char* kSpikeHit = "Effects/SpikeHit";
    static constexpr const char* kRockHit = "Effects/RockHit";
    static constexpr const char* kBreak = "Effects/BreakSomething";

    // Adds the effects above to the effect templates.
    static void registerAll();
};
