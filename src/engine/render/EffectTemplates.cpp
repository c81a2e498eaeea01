#include "engine/render/EffectTemplates.hpp"

#include <map>

#include "engine/Scene.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/ProceduralEffect.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace {

struct EffectRecipe {
    const char* name;
    EffectKind kind;
    float duration;
    Vec2 size;  // drawn bounds, world units
};

Prefab effectPrefab(const EffectRecipe& recipe) {
    return Prefab{recipe.name, [recipe](Scene& scene) -> GameObject& {
                      // Copies get different seeds, in placing order, so runs stay repeatable.
                      static uint32_t nextSeed = 1;
                      GameObject& object = scene.createObject(recipe.name);
                      auto& sprite = object.addComponent<SpriteRenderer>();
                      sprite.size = recipe.size;
                      sprite.sortingOrder = 100;
                      sprite.castsShadow = false;
                      sprite.art = [](Painter& p, const SpriteRenderer& s) {
                          if (auto* effect = s.getComponent<ProceduralEffect>()) effect->draw(p);
                      };
                      auto& effect = object.addComponent<ProceduralEffect>();
                      effect.kind = recipe.kind;
                      effect.duration = recipe.duration;
                      effect.seed = nextSeed++;
                      return object;
                  }};
}

std::map<std::string, Prefab>& registry() {
    static std::map<std::string, Prefab> templates = [] {
        std::map<std::string, Prefab> built;
        built[EffectTemplates::kFire] = effectPrefab({"Fire_B", EffectKind::Fire, 0.0f, {1.1f, 1.6f}});
        built[EffectTemplates::kSmokePuff] =
            effectPrefab({"CFX3_Hit_SmokePuff", EffectKind::SmokePuff, 1.1f, {2.0f, 2.0f}});
        built[EffectTemplates::kMagicHit] =
            effectPrefab({"CFX4 Magic Hit", EffectKind::MagicHit, 0.8f, {2.2f, 2.2f}});
        return built;
    }();
    return templates;
}

}  // namespace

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
