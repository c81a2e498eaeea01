#include "engine/render/EffectTemplates.hpp"

#include <map>

#include "engine/Scene.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {
std::map<std::string, Prefab>& registry() {
    // Created on the first call, so templates can be added even while other static objects are
    // still being set up.
    static std::map<std::string, Prefab> templates;
    return templates;
}
}  // namespace

Prefab EffectTemplates::procedural(const std::string& name, float duration, Vec2 size,
                                   ProceduralEffect::Look look) {
    return Prefab{name, [name, duration, size, look](Scene& scene) -> GameObject& {
                      // Copies get different seeds, in placing order, so runs stay repeatable.
                      static uint32_t nextSeed = 1;
                      GameObject& object = scene.createObject(name);
                      auto& sprite = object.addComponent<SpriteRenderer>();
                      sprite.size = size;
                      sprite.sortingOrder = 100;
                      sprite.castsShadow = false;
                      sprite.art = [](Painter& p, const SpriteRenderer& s) {
                          if (auto* effect = s.getComponent<ProceduralEffect>()) effect->draw(p);
                      };
                      auto& effect = object.addComponent<ProceduralEffect>();
                      effect.look = look;
                      effect.duration = duration;
                      effect.seed = nextSeed++;
                      return object;
                  }};
}

Prefab EffectTemplates::get(const std::string& path) {
    auto& templates = registry();
    auto it = templates.find(path);
    return it == templates.end() ? Prefab{} : it->second;
}

bool EffectTemplates::has(const std::string& path) {
    return registry().count(path) > 0;
}

void EffectTemplates::add(const std::string& path, Prefab prefab) {
    registry()[path] = std::move(prefab);
}
