#pragma once

#include <string>

#include "../level/LevelTestFixture.hpp"
#include "characters/CharacterPrefabs.hpp"
#include "characters/PropPrefabs.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/DynamicParticle.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"
#include "scenes/SceneStage.hpp"

// A level of the characters' templates on a floor whose top is at y = kFloor, opened and played,
// with drops placed by the test. The cues, the analytics events and the sound service are those
// of the level fixture; `loses()` counts the "LevelLose" events.
class CharacterTest : public LevelTest {
  public:
    static constexpr float kFloor = -8.0f;

  protected:
    using STATES = DynamicParticle::STATES;

    static nlohmann::json at(const std::string& prefab, float x, float y,
                             nlohmann::json fields = nlohmann::json::object()) {
        fields["prefab"] = prefab;
        fields["position"] = {x, y};
        return fields;
    }
    static nlohmann::json floor() {
        return {{"prefab", "Ground"}, {"position", {0, kFloor - 1}}, {"size", {11.4, 2}}};
    }

    // Writes Level1 with the floor and `objects`, opens it and closes the notice.
    void play(nlohmann::json objects, const std::string& type = "RescueGirl") {
        objects.push_back(floor());
        writeLevel(1, type, 30, 20, 10, objects);
        open(1);
        startPlaying();
    }

    // A scene of the floor and `objects` from the level templates, with no level manager and no
    // screens: its first frame is the characters' first, at full speed.
    void openBare(nlohmann::json objects) {
        objects.push_back(floor());
        nlohmann::json doc = {{"levelType", "RescueGirl"},
                              {"oneStarTime", 30},
                              {"twoStarsTime", 20},
                              {"threeStarsTime", 10},
                              {"objects", objects}};
        std::string error;
        auto level = LevelFile::parse(doc.dump(), "bare", GameLevelTemplates::get(), error);
        ASSERT_TRUE(level) << error;
        engine->scenes().add("Bare", [level = *level](Scene& s) {
            SceneStage::addMainCamera(s);
            for (const LevelObject& object : level.objects) object.place(s);
        });
        ASSERT_TRUE(engine->loadSceneNow("Bare"));
    }

    // A drop at `position`; a floating one has no gravity, so it stays where it is put.
    GameObject& drop(STATES state, Vec2 position, bool floating = false) {
        GameObject& d = scene().instantiate(DropPrefab::prefab(state), position);
        if (floating) d.getComponent<Rigidbody2D>()->setGravityScale(0.0f);
        return d;
    }

    template <class T>
    T& the() {
        T* t = scene().findObjectOfType<T>(true);
        if (!t) throw std::runtime_error("no such component in the level");
        return *t;
    }
    template <class T>
    std::vector<T*> all() {
        return scene().findObjectsOfType<T>(true);
    }

    int loses() const { return static_cast<int>(events("LevelLose").size()); }
    static bool playingCue(const std::string& cue) { return SoundCue::isPlaying(cue); }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& o : engine->scene().objects())
            if (o && !o->isDestroyMarked() && o->name() == name) ++n;
        return n;
    }
};
