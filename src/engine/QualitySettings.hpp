#pragma once

#include <string>
#include <vector>

// The graphics quality levels of an engine, by index, the way a game lets the player pick one in
// its settings. The engine knows only what its own drawing may leave out to save time (a level's
// switches below); the game names the levels, installs them at start-up and tells its own
// renderers what each level means to them. Renderers read the current level as they draw, so a
// change shows from the next frame.
class QualitySettings {
  public:
    struct Level {
        std::string name;
        // The soft shadows under world sprites and UI pictures (a blended area larger than the
        // shape, costly on a software renderer). Off: none are drawn.
        bool softShadows = true;
        // Colour gradients on shapes (panels, buttons, bars); off, each is filled with its middle
        // colour, which a software renderer fills at about twice the speed.
        bool gradients = true;
    };

    // One level, "Default", with everything on.
    QualitySettings();

    // The game's levels, lowest first, and the one to start at (clamped to the table). An empty
    // table keeps the current one.
    void setLevels(std::vector<Level> levels, int current);
    const std::vector<Level>& levels() const { return levels_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }

    int level() const { return current_; }
    // Clamped to the table: below 0 is the lowest level, past the end the highest.
    void setLevel(int index);
    const Level& current() const { return levels_[static_cast<size_t>(current_)]; }

    // The running engine's settings, as game code reaches them. Without an engine the level is
    // 0 and SetQualityLevel does nothing.
    static int GetQualityLevel();
    static void SetQualityLevel(int index);
    static const Level& currentLevel();

  private:
    std::vector<Level> levels_;
    int current_ = 0;
};
