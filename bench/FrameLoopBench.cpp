// Cost of the frame loop itself: an empty frame, and a frame of 10,000 objects each carrying one
// component that updates.
#include <benchmark/benchmark.h>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"

namespace {
class Spinner : public Component {
  public:
    void update() override { transform().setLocalRotation(transform().localRotation() + 1.0f); }
};

void BM_EmptyFrame(benchmark::State& state) {
    Engine engine;
    engine.scenes().add("Empty", [](Scene&) {});
    engine.loadSceneNow("Empty");
    for (auto _ : state) engine.runFrame(Time::fixedDeltaTime);
}
BENCHMARK(BM_EmptyFrame);

void BM_TenThousandUpdatingObjects(benchmark::State& state) {
    Engine engine;
    engine.scenes().add("Crowd", [](Scene& scene) {
        for (int i = 0; i < 10000; ++i) scene.createObject("Spinner").addComponent<Spinner>();
    });
    engine.loadSceneNow("Crowd");
    for (auto _ : state) engine.runFrame(Time::fixedDeltaTime);
    state.counters["objects"] = static_cast<double>(engine.scene().objects().size());
}
BENCHMARK(BM_TenThousandUpdatingObjects)->Unit(benchmark::kMicrosecond);
}  // namespace
