#include "art/GraphicsQuality.hpp"

#include <array>

#include "engine/Engine.hpp"
#include "engine/QualitySettings.hpp"

namespace {
// Low keeps what the player needs to read the level (the liquid's body and outline, every
// character and pin) and drops the blending: soft shadows, the liquid's lit depth and shine, most
// of the confetti. Medium keeps the whole look with rounder drops only where they are big.
constexpr std::array<GraphicsQuality::Detail, GraphicsQuality::kLevels> kDetails{{
    {"Low", false, 2, 8, 0.35f},
    {"Medium", true, 4, 12, 0.65f},
    {"High", true, 4, 16, 1.0f},
}};
}  // namespace

void GraphicsQuality::install(Engine& engine) {
    std::vector<QualitySettings::Level> levels;
    for (const Detail& d : kDetails) levels.push_back({d.name, d.softShadows});
    engine.quality().setLevels(std::move(levels), static_cast<int>(Level::High));
}

GraphicsQuality::Level GraphicsQuality::current() {
    Engine* engine = Engine::current();
    if (!engine || engine->quality().levelCount() != kLevels) return Level::High;
    return static_cast<Level>(engine->quality().level());
}

const GraphicsQuality::Detail& GraphicsQuality::detailOf(Level level) {
    return kDetails[static_cast<size_t>(level)];
}

GraphicsQuality::Level GraphicsQuality::fromStored(int stored) {
    if (stored == 0) return Level::Low;
    if (stored == 1) return Level::Medium;
    return Level::High;
}
