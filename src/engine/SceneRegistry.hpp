#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class Scene;

// The scenes that are part of the build: a name and the function that fills a fresh scene.
// Resolvers answer for whole families of names (the level scenes found in the levels folder).
//
// A builder that can fail (a level file that does not load) returns why; the scene then holds
// whatever the builder put there instead (an error screen), and the engine keeps the error of
// that load (Engine::loadError). A builder that cannot fail returns nothing.
class SceneRegistry {
  public:
    using BuildError = std::optional<std::string>;
    using Builder = std::function<BuildError(Scene&)>;
    using Resolver = std::function<Builder(const std::string& name)>;

    // `build` returns a BuildError, or nothing at all.
    template <class Build>
    void add(const std::string& name, Build build) {
        builders_[name] = toBuilder(std::move(build));
    }
    // Asked, in the order added, for a name no builder of add() has.
    void addResolver(Resolver resolver) { resolvers_.push_back(std::move(resolver)); }
    // "Is this scene in the build?"
    bool has(const std::string& name) const { return static_cast<bool>(find(name)); }
    // The builder of `name` (added ones first, then the resolvers'), empty when none knows it.
    Builder find(const std::string& name) const;
    // The names given to add(), sorted; the resolvers' families are not listed.
    std::vector<std::string> names() const;

    template <class Build>
    static Builder toBuilder(Build build) {
        if constexpr (std::is_void_v<std::invoke_result_t<Build&, Scene&>>)
            return [build = std::move(build)](Scene& scene) -> BuildError {
                build(scene);
                return std::nullopt;
            };
        else
            return Builder(std::move(build));
    }

  private:
    std::map<std::string, Builder> builders_;
    std::vector<Resolver> resolvers_;
};
