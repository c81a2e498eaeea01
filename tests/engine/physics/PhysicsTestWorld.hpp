/*
 * Sets up a running engine for the physics tests, puts objects into its scene and records what
 * they hear. Box and ball go through make, which builds an object between beginConstruction and
 * endConstruction, and both attach a ContactLog. Calling frames then steps the engine, the
 * callbacks append entries to the logs, and a test reads them with count and first. Entries pile
 * up for the whole test, so counts are totals. Objects built with make directly have a log only if
 * their setup adds one.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PhysicsLayers.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "shell/GameTables.hpp"

// Records every physics callback its object hears, with the frame it came in.
class ContactLog : public Component {
  public:
    // Holds the other object's name rather than a pointer, so an entry can still be read after
    // that object is destroyed.
    struct Entry {
        std::string kind;
        std::string other;
        std::vector<ContactPoint2D> points;
        Vec2 relativeVelocity;
        int64_t frame = 0;
    };
    std::vector<Entry> entries;

    // An empty other matches every object, so count("CollisionExit") gives the exits from all of
    // them together.
    int count(std::string_view kind, std::string_view other = {}) const {
        int n = 0;
        for (const Entry& e : entries)
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        return n;
    }
    // Returns null if the kind was never heard. The pointer leads into the vector, so a further
    // callback may invalidate it: use it before running more frames.
    const Entry* first(std::string_view kind) const {
        for (const Entry& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }

    void onCollisionEnter(const Collision& c) override { add("CollisionEnter", *c.collider, &c); }
    void onCollisionExit(const Collision& c) override { add("CollisionExit", *c.collider, &c); }
    void onTriggerEnter(Collider& other) override { add("TriggerEnter", other, nullptr); }
    void onTriggerStay(Collider& other) override { add("TriggerStay", other, nullptr); }
    void onTriggerExit(Collider& other) override { add("TriggerExit", other, nullptr); }

  private:
    // Trigger callbacks pass a null collision, which leaves the points empty and the velocity at
    // its default. For collisions the points are copied into the entry, so it does not depend on
    // the Collision once the callback returns.
    void add(const char* kind, Collider& other, const Collision* c) {
        Entry e{kind, other.gameObject().name(), {}, {}, Time::frameCount()};
        if (c) {
            e.points.assign(c->contacts.begin(), c->contacts.end());
            e.relativeVelocity = c->relativeVelocity;
        }
        entries.push_back(std::move(e));
    }
};

// An engine with an empty scene, and short ways to put bodies and colliders in it. Objects are
// built the way scenes build them: fields are set first, components wake afterwards.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() {
        GameTables::install(engine);  // the layers "Water", "Gas", ... the tests name
        engine.scenes().add("Physics", [](Scene&) {});
        // A second scene for the test that checks what a scene load leaves behind.
        engine.scenes().add("Other", [](Scene&) {});
        engine.loadSceneNow("Physics");
    }

    Scene& scene() { return engine.scene(); }
    PhysicsWorld& physics() { return engine.physics(); }
    // Each frame lasts exactly one fixed step, so a number of frames in a test is also a number of
    // physics steps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(Time::fixedDeltaTime);
    }

    // Setup runs when the parent and the position are already set, and it is finished before make
    // returns, so the lambdas in box and ball may capture their arguments by reference.
    GameObject& make(const std::string& name, Vec2 position, const std::function<void(GameObject&)>& setup,
                     GameObject* parent = nullptr) {
        scene().beginConstruction();
        GameObject& o = scene().createObject(name, parent);
        o.transform().setPosition(position);
        setup(o);
        scene().endConstruction();
        return o;
    }

    // A body of the given type (none: a static collider) carrying a box.
    GameObject& box(const std::string& name, Vec2 position, Vec2 size,
                    std::optional<RigidbodyType2D> type = {}, bool trigger = false,
                    std::string_view layer = "Default") {
        return make(name, position, [&](GameObject& o) {
            o.setLayer(LayerMask::NameToLayer(layer));
            if (type) o.addComponent<Rigidbody2D>().setBodyType(*type);
            auto& c = o.addComponent<BoxCollider2D>();
            c.setSize(size);
            c.setTrigger(trigger);
            o.addComponent<ContactLog>();
        });
    }

    // Unlike box, a ball is dynamic unless told otherwise. Pass std::nullopt for a ball without a
    // body.
    GameObject& ball(const std::string& name, Vec2 position, float radius,
                     std::optional<RigidbodyType2D> type = RigidbodyType2D::Dynamic,
                     std::string_view layer = "Default") {
        return make(name, position, [&](GameObject& o) {
            o.setLayer(LayerMask::NameToLayer(layer));
            if (type) o.addComponent<Rigidbody2D>().setBodyType(*type);
            o.addComponent<CircleCollider2D>().setRadius(radius);
            o.addComponent<ContactLog>();
        });
    }

    // Dereferences without a check, as does rb below: the object must carry the component.
    static ContactLog& log(GameObject& o) { return *o.getComponent<ContactLog>(); }
    static Rigidbody2D& rb(GameObject& o) { return *o.getComponent<Rigidbody2D>(); }

    Engine engine;
};
