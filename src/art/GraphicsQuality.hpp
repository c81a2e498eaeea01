#pragma once

class Engine;

// The game's three graphics quality levels, the ones the settings window offers: what each one
// draws. They are the engine's quality levels 0, 1 and 2 (installed by GameTables), so the
// settings window moves them with QualitySettings::SetQualityLevel, and the game's renderers read
// what the current one means to them here. docs/settings.md tells what each level changes and
// what it costs.
class GraphicsQuality {
  public:
    enum class Level : int { Low = 0, Medium = 1, High = 2 };
    static constexpr int kLevels = 3;

    struct Detail {
        const char* name;
        bool softShadows;        // soft shadows under sprites and UI pictures (engine side)
        bool gradients;          // colour gradients on shapes; off, their middle colour (engine side)
        float liquidCellPixels;  // side of a cell of the liquids' field, canvas pixels (coarser: cheaper)
        bool liquidDetails;      // the water's sparkles and rising bubbles
        float confettiDensity;   // share of the win screen's confetti pieces that are thrown
        float sunburstRays;      // share of the sunbursts' rays drawn (behind stars and rewards)
        bool sunburstGlow;       // the soft glow at a sunburst's centre
    };

    // Puts the three levels into the engine's quality settings. The engine starts at High, drawing
    // everything, until the player's stored level is applied (the game at start-up, the settings
    // window whenever the main menu opens).
    static void install(Engine& engine);

    // The running engine's level. An engine without the game's levels draws everything (High).
    static Level current();
    // What the current level, or a given one, draws.
    static const Detail& detail() { return detailOf(current()); }
    static const Detail& detailOf(Level level);

    // The level a stored quality stands for: 0 low, 1 medium, anything else high.
    static Level fromStored(int stored);
};
