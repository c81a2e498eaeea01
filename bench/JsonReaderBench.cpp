// What the checked reader costs over nlohmann's own parser: a level file of 5000 objects (the
// limit, about 330 KB) parsed by json::parse and by JsonDocument::parse (duplicate keys, number
// range and depth checked, positions tracked for messages).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/JsonDocument.hpp"

namespace {
std::string bigLevel() {
    std::string text =
        R"({"levelType": "GetFruits", "oneStarTime": 30, "twoStarsTime": 20, "threeStarsTime": 10,
                           "objects": [)";
    for (int i = 0; i < 5000; ++i)
        text +=
            std::string(i ? ",\n" : "") + R"({"prefab": "Wall", "position": [)" + std::to_string(i % 900) +
            R"(.5, -3.25], "rotation": 15, "size": [4, 0.5], "DragAndMoveScript": {"pinType": "Normal"}})";
    return text + "]}";
}

void BM_LibraryParse(benchmark::State& state) {
    const std::string text = bigLevel();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LibraryParse)->Unit(benchmark::kMillisecond);

void BM_CheckedParse(benchmark::State& state) {
    const std::string text = bigLevel();
    for (auto _ : state) benchmark::DoNotOptimize(JsonDocument::parse(text, "Level1.json"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CheckedParse)->Unit(benchmark::kMillisecond);
}  // namespace
