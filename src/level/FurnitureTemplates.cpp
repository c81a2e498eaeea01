/*
 * Builds the furniture that level files place and registers each piece with LevelTemplates under
 * the name a file gives as its prefab. A Prefab here pairs a name with a function that creates the
 * object in a scene, so nothing is built at registration. The field setters run later, on an
 * object already built, and find its components by type; a setter must therefore match the
 * components its prefab adds. The two blocks share one builder and differ in name, tag and look,
 * while the hint and the fruit have builders of their own.
 */
#include "level/FurnitureTemplates.hpp"

#include <functional>

#include "art/Palette.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "level/FurnitureArt.hpp"
#include "level/LevelTemplates.hpp"
#include "level/TapFruitScript.hpp"
#include "level/tutorialScript.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
GameObject& tagged(Scene& scene, const char* name, const char* tag) {
    GameObject& object = scene.createObject(name);
    object.setTag(tag);
    return object;
}

// A static block (no rigid body) whose picture and collider have the block's size.
Prefab staticBlock(const char* name, const char* tag, std::function<void(SpriteRenderer&)> dress) {
    // The lambda keeps `name` and `tag` as bare pointers and runs long after this call, so both
    // must outlive the template; the callers pass string literals, which do.
    return {name, [name, tag, dress](Scene& scene) -> GameObject& {
                GameObject& o = tagged(scene, name, tag);
                auto& sprite = o.addComponent<SpriteRenderer>();
                sprite.sortingOrder = FurnitureTemplates::kFurnitureOrder;
                dress(sprite);
                o.addComponent<BoxCollider2D>();
                return o;
            }};
}

// Sets picture and collider together, so what the player sees is what things hit. Both components
// must be there, since neither pointer is checked.
void setBlockSize(GameObject& o, Vec2 size) {
    o.getComponent<SpriteRenderer>()->size = size;
    o.getComponent<BoxCollider2D>()->setSize(size);
}

Vec2 spriteSize(GameObject& o) {
    return o.getComponent<SpriteRenderer>()->size;
}

// The size is required: a wall or floor has no default extent, so every one placed in a level must
// state its own.
void addBlock(LevelTemplates& templates, const char* name, const char* tag, const char* summary,
              std::function<void(SpriteRenderer&)> dress) {
    templates.add(name, staticBlock(name, tag, std::move(dress)), summary)
        .size("size", setBlockSize, spriteSize, "its width and height, world units")
        .required();
}

Prefab hint() {
    return {"Hint", [](Scene& scene) -> GameObject& {
                GameObject& o = tagged(scene, "Hint", "Hint");
                auto& sprite = o.addComponent<SpriteRenderer>();
                // The size a bubble keeps when the level gives none, as the hint's "size" field is
                // optional.
                sprite.size = {7.0f, 1.5f};
                sprite.sortingOrder = FurnitureTemplates::kHintOrder;
                sprite.castsShadow = false;
                o.addComponent<tutorialScript>();
                return o;
            }};
}

// Replaces the whole drawing function. The text is captured by value because the bubble is painted
// after this call has returned and the caller's string may be gone.
void setHintText(GameObject& o, const std::string& text) {
    o.getComponent<SpriteRenderer>()->art = [text](Painter& p, const SpriteRenderer& s) {
        FurnitureArt::drawHintBubble(p, s, text);
    };
}

// Used for the hint in place of setBlockSize, which would reach for a box collider that the hint
// does not have.
void setSpriteSize(GameObject& o, Vec2 size) {
    o.getComponent<SpriteRenderer>()->size = size;
}

Prefab tapFruit() {
    return {"TapFruit", [](Scene& scene) -> GameObject& {
                GameObject& o = tagged(scene, "TapFruit", "Fruit");
                auto& sprite = o.addComponent<SpriteRenderer>();
                sprite.size = {1.1f, 1.3f};
                sprite.sortingOrder = FurnitureTemplates::kPropOrder;
                auto& fruit = o.addComponent<TapFruitScript>();
                // A Ref instead of a plain pointer, so a drawing function that outlives the script
                // reads null and paints nothing.
                const Ref<TapFruitScript> kind = &fruit;
                // The kind is looked up at each painting, not copied here: the level's "kind"
                // value is applied after the prefab is built, and a copy would keep showing the
                // default fruit.
                sprite.art = [kind](Painter& p, const SpriteRenderer&) {
                    if (const TapFruitScript* f = kind.get()) FurnitureArt::drawFruit(p, f->kind);
                };
                return o;
            }};
}
}  // namespace

void FurnitureTemplates::registerAll(LevelTemplates& templates) {
    addBlock(templates, "Wall", "NotMovable",
             "A static stone block with a box collider (tag \"NotMovable\": pins stop on it).",
             [](SpriteRenderer& sprite) {
                 sprite.shape = SpriteShape::Box;
                 sprite.fillColor = Palette::Stone;
             });
    addBlock(templates, "Ground", "ground",
             "A static floor of earth with grass on top and a box collider (tag \"ground\").",
             [](SpriteRenderer& sprite) { sprite.art = FurnitureArt::drawGround; });
    // The text has no reader (nullptr), since it lives inside the drawing function and cannot be
    // read back from the object. It is required, so no default has to be shown for it.
    templates
        .add("Hint", hint(),
             "The tutorial hint of the level (tag \"Hint\"): a speech bubble shown with the level notice and "
             "removed when play starts.")
        .text("text", setHintText, nullptr, LevelField::kMaxTextLength, "what the bubble says")
        .required()
        .size("size", setSpriteSize, spriteSize, "the bubble's width and height");
    // The names in the list are the ones a file may write, matched by position: "Pear" is read as
    // index 1 and lands in the script as Kind::Pear.
    templates
        .add("TapFruit", tapFruit(),
             "A fruit (tag \"Fruit\") picked with a tap while the level is played; taking the last fruit "
             "starts "
             "the win countdown. A stand-in for levels that need no heroine.")
        .component<TapFruitScript>()
        .choice("kind", &TapFruitScript::kind,
                {{"Apple", TapFruitScript::Kind::Apple},
                 {"Pear", TapFruitScript::Kind::Pear},
                 {"Cherry", TapFruitScript::Kind::Cherry}},
                "its look");
}
