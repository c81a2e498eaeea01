/*
 * Gathers the game's own tables and colours and hands them to the engine and the renderer.
 */
#include "shell/GameTables.hpp"

#include "art/GameEffects.hpp"
#include "art/GraphicsQuality.hpp"
#include "art/Palette.hpp"
#include "core/PhysicsLayers.hpp"
#include "engine/Engine.hpp"
#include "engine/physics/LayerTable.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "render/SceneRenderer.hpp"

LayerTable GameTables::layers() {
    LayerTable table;
    for (const PhysicsLayers::Named& n : PhysicsLayers::kNames) table.name(n.layer, std::string(n.name));
    for (const PhysicsLayers::Apart& p : PhysicsLayers::kApart) table.separate(p.a, p.b);
    return table;
}

// The layers and quality levels go to the given engine, while registerAll() takes no engine, so
// the effect templates are not tied to this one.
void GameTables::install(Engine& engine) {
    engine.physics().setLayers(layers());
    GraphicsQuality::install(engine);
    GameEffects::registerAll();
}

void GameTables::dress(SceneRenderer& renderer) {
    renderer.setDefaultBackground(Palette::SkyTop, Palette::SkyBottom);
    renderer.setLetterbox(Palette::Letterbox);
}
