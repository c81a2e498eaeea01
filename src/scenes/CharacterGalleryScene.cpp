/*
 * Lays out the characters and props in rows for viewing side by side. build() puts down a shelf,
 * then stands figures on it through pose(), which also hangs a name plate below each one; the
 * shelf's `top` and the figures' feet must therefore share the same y. Positions are fixed world
 * units, so a change to one row has to respect its neighbours. The last row uses the level
 * template named "Ground", whose lookup is dereferenced at once, so that template must exist.
 */
#include "scenes/CharacterGalleryScene.hpp"

#include <string>

#include "art/Palette.hpp"
#include "characters/CharacterPrefabs.hpp"
#include "characters/PropPrefabs.hpp"
#include "characters/fruitScript.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "level/LevelTemplates.hpp"
#include "render/Painter.hpp"
#include "render/SpriteRenderer.hpp"
#include "scenes/GalleryPose.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SceneStage.hpp"

namespace {
constexpr float kShelfThickness = 0.3f;

// `top` is the surface to stand on, while the object sits at its middle: a top of 6.4 puts the
// centre at 6.25.
void shelf(Scene& scene, float top) {
    GameObject& o = scene.createObject("Shelf");
    o.setTag("ground");
    o.transform().setPosition({0.0f, top - kShelfThickness * 0.5f});
    auto& sprite = o.addComponent<SpriteRenderer>();
    sprite.size = {11.0f, kShelfThickness};
    sprite.fillColor = Palette::Stone;
    sprite.sortingOrder = 10;
    // The collider takes the sprite's size, so the solid edge and the drawn edge coincide.
    o.addComponent<BoxCollider2D>().setSize(sprite.size);
}

void label(Scene& scene, Vec2 at, const std::string& text) {
    GameObject& o = scene.createObject("Label");
    o.transform().setPosition(at);
    auto& sprite = o.addComponent<SpriteRenderer>();
    // bounds() works from this fixed size, whereas the plate's drawn width follows from its text.
    sprite.size = {2.4f, 0.4f};
    sprite.sortingOrder = 95;
    // The text is captured by value because the callback runs long after label() has returned.
    sprite.art = [text](Painter& p, const SpriteRenderer&) {
        TextStyle style;
        style.size = 0.28f;
        style.bold = true;
        style.color = Palette::Ink;
        // A small name plate, as wide as its text.
        const float w = p.measureText(text, style).x + 0.36f;
        // The 0.36 added to the measured width leaves 0.18 of padding at either end. The inflated
        // plate is painted first and shows as a rim of 0.04.
        const RectF plate{-w * 0.5f, -0.2f, w, 0.4f};
        p.fillRoundedRect(plate.inflated(0.04f), 0.2f, Palette::PanelEdge);
        p.fillRoundedRect(plate, 0.17f, Palette::Panel);
        p.drawText(text, Vec2{0.0f, 0.0f}, style);
    };
}

// The plate names what sets the figure apart: "eaten" first, then the skin if one is given, else
// the animation. A girl posed as "burned" with the skin "Burned" is therefore labelled "Burned".
GameObject& pose(Scene& scene, const Prefab& prefab, Vec2 feet, const std::string& animation,
                 const std::string& skin = "", bool eaten = false) {
    GameObject& o = scene.instantiate(prefab, feet);
    CharacterPrefabs::standOnFeet(o, feet);
    auto& p = o.addComponent<GalleryPose>();
    p.animation = animation;
    p.skin = skin;
    p.eaten = eaten;
    // The plate's centre is 0.55 below the feet and its rim reaches up to 0.31 below them, which
    // just clears the underside of the 0.3 thick shelf.
    label(scene, feet + Vec2{0.0f, -0.55f}, eaten ? "eaten" : (skin.empty() ? animation : skin));
    return o;
}
}  // namespace

void CharacterGalleryScene::build(Scene& scene) {
    SceneStage::addScreenStage(scene, Palette::SkyTop, Palette::SkyBottom);

    const Prefab girl = CharacterPrefabs::girl(), duck = CharacterPrefabs::duck(),
                 dino = CharacterPrefabs::dinosaur();
    shelf(scene, 6.4f);
    const char* girlStates[] = {"idle", "alarmed", "drowning", "burned"};
    for (int i = 0; i < 4; ++i)
        pose(scene, girl, {-4.2f + 2.8f * i, 6.4f}, girlStates[i], i == 3 ? "Burned" : "");
    shelf(scene, 2.9f);
    pose(scene, girl, {-4.3f, 2.9f}, "smashed");
    pose(scene, girl, {-1.7f, 2.9f}, "drowningDeath");
    pose(scene, girl, {0.7f, 2.9f}, "idle", "", true);
    const char* kinds[] = {"Apple", "Pear", "Cherry", "Orange", "Strawberry"};
    // Kept where they are: near the heroines they would fly into their hands.
    auto still = [](GameObject& o) { o.getComponent<fruitScript>()->ShouldBeMagnetize = false; };
    // Three fruits fill the lower row at x = 2.4, 3.15 and 3.9, and the other two start the upper
    // one: i = 4 lands at (3.15, 4.3).
    for (int i = 0; i < 5; ++i)
        still(
            scene.instantiate(PropPrefabs::fruit(kinds[i]), {2.4f + 0.75f * (i % 3), 3.4f + 0.9f * (i / 3)}));
    // The ring takes the free third place of the upper row. still() uses the fruitScript it looks
    // up without a null check, so the ring's prefab needs one as well.
    still(scene.instantiate(PropPrefabs::ring(), {4.1f, 4.3f}));

    shelf(scene, -0.3f);
    const char* skins[] = {"Brown", "Yellow", "White", "Green", "Burned"};
    // The ducks stand 1.85 apart from -4.6 to 2.8; the alarmed one after the loop takes the next
    // step, 4.65.
    for (int i = 0; i < 5; ++i)
        pose(scene, duck, {-4.6f + 1.85f * i, -0.3f}, i == 4 ? "burned" : "idle", skins[i]);
    pose(scene, duck, {4.65f, -0.3f}, "alarmed", "Yellow");

    shelf(scene, -4.3f);
    pose(scene, dino, {-3.6f, -4.3f}, "walk");
    pose(scene, dino, {0.2f, -4.3f}, "attack");
    GameObject& burned = pose(scene, dino, {3.9f, -4.3f}, "burned", "Burned");
    CharacterPrefabs::faceLeft(burned, true);

    // The bottom row stands on the level's own ground.
    GameObject& ground = scene.instantiate(GameLevelTemplates::get().find("Ground")->prefab(), {0.0f, -9.2f});
    // The resize comes after instantiation and so applies to this one object, not to the template.
    PropPrefabs::setBlockSize(ground, {11.4f, 1.6f});
    scene.instantiate(PropPrefabs::spikes(), {-4.4f, -8.1f});
    scene.instantiate(PropPrefabs::boulder(), {-2.6f, -7.8f});
    scene.instantiate(PropPrefabs::bamboo(), {-1.0f, -8.05f});
    scene.instantiate(PropPrefabs::bone(), {0.5f, -8.2f});
    // The three kinds of wood share x = 3.6 and lie 0.6 apart in height, one above the other.
    scene.instantiate(PropPrefabs::wood(PropArt::Wood::Burnable), {3.6f, -6.8f});
    scene.instantiate(PropPrefabs::wood(PropArt::Wood::Breakable), {3.6f, -7.4f});
    scene.instantiate(PropPrefabs::wood(PropArt::Wood::Click), {3.6f, -8.0f});
}
