#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class Scene;

// The scenes that are part of the build: a name and the function that fills a fresh scene.
// Resolvers answer for whole families of names (the level scenes found in the levels folder).
class SceneRegistry {
  public:
    using Builder = std::function<void(Scene&)>;
    using Resolver = std::function<Builder(const std::string& name)>;

    void add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
    void addResolver(Resolver resolver) { resolvers_.push_back(std::move(resolver)); }
    // "Is this scene in the build?"
    bool has(const std::string& name) const { return static_cast<bool>(find(name)); }
    Builder find(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, Builder> builders_;
    std::vector<Resolver> resolvers_;
};
