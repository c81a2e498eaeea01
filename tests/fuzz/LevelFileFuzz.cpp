#include "FuzzText.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"

// A level file against the game's real templates (docs/level-format.md): any bytes give a level
// or one error naming the file, never a crash or a hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<LevelFile> level =
        LevelFile::parse(fuzzText(data, size), "Level1.json", GameLevelTemplates::get(), error);
    if (!level && error.rfind("Level1.json: ", 0) != 0) __builtin_trap();  // an error must name the file
    return 0;
}
