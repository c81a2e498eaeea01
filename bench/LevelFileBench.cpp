// What reading a level file costs now that every field is checked against its template: a file
// of 5000 objects (the limit) of pins with their sections, walls and drop fills, parsed and
// checked against the game's templates, and the same file's JSON alone for comparison.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/JsonDocument.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"

namespace {
std::string bigLevel() {
    std::string text =
        R"({"levelType": "RescueGirl", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10, "objects": [)";
    for (int i = 0; i < 5000; ++i) {
        const std::string x = std::to_string(i % 900) + ".5";
        if (i) text += ",\n";
        if (i % 3 == 0)
            text += R"({"prefab": "Pin", "position": [)" + x +
                    R"(, 2], "rotation": 15, "length": 4, "maxSpot": [)" + x +
                    R"(, 5], "DragAndMoveScript": {"pinType": "RemoveOnMax", "shakePrevention": 0.01}})";
        else if (i % 3 == 1)
            text +=
                R"({"prefab": "Wall", "position": [)" + x + R"(, -3.25], "rotation": 15, "size": [4, 0.5]})";
        else
            text += R"({"prefab": "Drops", "state": "WATER", "fill": [)" + x + R"(, 0, 0.1, 0.1]})";
    }
    return text + "]}";
}

void BM_LevelFileJsonOnly(benchmark::State& state) {
    const std::string text = bigLevel();
    for (auto _ : state) benchmark::DoNotOptimize(JsonDocument::parse(text, "Level1.json"));
}
BENCHMARK(BM_LevelFileJsonOnly)->Unit(benchmark::kMillisecond);

void BM_LevelFileChecked(benchmark::State& state) {
    const std::string text = bigLevel();
    const LevelTemplates& templates = GameLevelTemplates::get();
    std::string error;
    for (auto _ : state) {
        auto level = LevelFile::parse(text, "Level1.json", templates, error);
        if (!level) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(BM_LevelFileChecked)->Unit(benchmark::kMillisecond);
}  // namespace
