#include "FuzzText.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/LevelSceneBuilder.hpp"
#include "shell/GameTables.hpp"

// A level file that the reader accepts, built into its scene and played for 60 frames of
// physics and scripts with nobody touching it: whatever the file holds within its limits, no
// value reaches an assertion of Box2D or of the engine, and nothing crashes or hangs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzText(data, size);
#ifdef FERROWIN_PLANTED_FAULTS
    // The reader's own planted fault (a '#' in a text field) is the level_file target's to find;
    // this one must find the one behind the physics' checks.
    if (text.find('#') != std::string::npos) return 0;
#endif
    std::string error;
    const std::optional<LevelFile> level =
        LevelFile::parse(text, "Level1.json", GameLevelTemplates::get(), error);
    if (!level) return 0;
    Engine engine;
    GameTables::install(engine);
    engine.scenes().add("Level1", [&level](Scene& scene) { LevelSceneBuilder::build(scene, *level); });
    if (!engine.loadSceneNow("Level1")) __builtin_trap();
    for (int frame = 0; frame < 60; ++frame) engine.runFrame(1.0f / 60.0f);
    return 0;
}
