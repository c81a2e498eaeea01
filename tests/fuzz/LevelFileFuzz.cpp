#include "FuzzText.hpp"
#include "engine/JsonDocument.hpp"
#include "level/LevelFileStyle.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"

// A level file against the game's real templates (docs/level-format.md): any bytes give a level
// or one error naming the file, never a crash or a hang. A level that reads is written in the
// level style, which must read as JSON again and be its own style.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::string text = fuzzText(data, size);
    const std::optional<LevelFile> level =
        LevelFile::parse(text, "Level1.json", GameLevelTemplates::get(), error);
    if (!level) {
        if (error.rfind("Level1.json: ", 0) != 0) __builtin_trap();  // an error must name the file
        return 0;
    }
    if (level->buildOrder().size() != level->objects.size()) __builtin_trap();
    const LevelFileStyle style(GameLevelTemplates::get());
    const std::string styled = style.write(JsonDocument::parse(text, "Level1.json").root());
    if (style.write(JsonDocument::parse(styled, "styled").root()) != styled) __builtin_trap();
    return 0;
}
