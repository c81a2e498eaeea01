/*
 * Keeps one process-wide map from path to Prefab and builds prefabs whose objects draw themselves
 * through a ProceduralEffect. `procedural` only returns a template; `get` finds it once `add` has
 * stored it under a path.
 */
#include "render/EffectTemplates.hpp"

#include <map>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "render/Painter.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
std::map<std::string, Prefab>& registry() {
    // Built on the first call, so templates can be added even while other files' statics are being
    // initialised.
    static std::map<std::string, Prefab> templates;
    return templates;
}
}  // namespace

Prefab EffectTemplates::procedural(const std::string& name, float duration, Vec2 size,
                                   ProceduralEffect::Look look) {
    // Everything is captured by value, because the factory runs long after the arguments here are
    // gone.
    return Prefab{name, [name, duration, size, look](Scene& scene) -> GameObject& {
                      GameObject& object = scene.createObject(name);
                      auto& sprite = object.addComponent<SpriteRenderer>();
                      sprite.size = size;
                      sprite.sortingOrder = 100;
                      sprite.castsShadow = false;
                      // The effect is looked up at each draw, since it joins the object only after
                      // the sprite; without one, nothing is drawn.
                      sprite.art = [](Painter& p, const SpriteRenderer& s) {
                          if (auto* effect = s.getComponent<ProceduralEffect>()) effect->draw(p);
                      };
                      auto& effect = object.addComponent<ProceduralEffect>();
                      effect.look = look;
                      effect.duration = duration;
                      // Copies placed side by side look different; the seed comes from the
                      // engine's random source, so a run with the same seed looks the same.
                      effect.seed = scene.engine().random().nextU32();
                      return object;
                  }};
}

Prefab EffectTemplates::get(const std::string& path) {
    auto& templates = registry();
    auto it = templates.find(path);
    // Callers get a copy, so a later `add` at the same path leaves prefabs already handed out as
    // they were.
    return it == templates.end() ? Prefab{} : it->second;
}

bool EffectTemplates::has(const std::string& path) {
    return registry().count(path) > 0;
}

void EffectTemplates::add(const std::string& path, Prefab prefab) {
    registry()[path] = std::move(prefab);
}
