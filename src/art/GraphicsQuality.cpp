#include "art/GraphicsQuality.hpp"

#include <array>

#include "engine/Engine.hpp"
#include "engine/QualitySettings.hpp"

namespace {
// A software renderer pays for every blended pixel, so the levels differ in area drawn. Low keeps
// what the player needs to read the level (the liquid's body and outline, every character, pin
// and button) and leaves out the blending: soft shadows, gradients, the liquid's lit depth and
// shine, the glow and half the rays of the sunbursts, most of the confetti. Medium keeps the
// whole look of play and thins the celebrations: fewer confetti pieces and sunburst rays.
constexpr std::array<GraphicsQuality::Detail, GraphicsQuality::kLevels> kDetails{{
    {"Low", false, false, 8.0f, false, 0.35f, 0.5f, false},
    {"Medium", true, true, 5.0f, true, 0.65f, 0.72f, true},
    {"High", true, true, 5.0f, true, 1.0f, 1.0f, true},
}};
}  // namespace

void GraphicsQuality::install(Engine& engine) {
    std::vector<QualitySettings::Level> levels;
    for (const Detail& d : kDetails) levels.push_back({d.name, d.softShadows, d.gradients});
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
