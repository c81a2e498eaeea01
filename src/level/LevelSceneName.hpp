#pragma once

#include <string>
#include <string_view>

// What the level screens read from a level scene's name: "Level" followed by the level number.
class LevelSceneName {
  public:
    static constexpr std::string_view kPrefix = "Level";

    // The integer after the first five characters; 0 when there is none.
    static int number(std::string_view sceneName);
    // The text after the first five characters read as a number (the score rule uses it).
    static float numberAsFloat(std::string_view sceneName);
    // The first five characters, ": ", then the rest: "Level: 12".
    static std::string label(std::string_view sceneName);
    // "Level" + n.
    static std::string of(int levelNumber) { return std::string(kPrefix) + std::to_string(levelNumber); }
    // True for "Level" followed by decimal digits with no leading zero, the names the loader forms.
    static bool isLevelName(std::string_view sceneName);
};
