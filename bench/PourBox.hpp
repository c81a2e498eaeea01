#pragma once

#include <box2d/box2d.h>

#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"

// The closed box the pour benchmarks fill: the size of the screen (orthographic size 10,
// portrait 9:16), built once as the game's walls and once as bare Box2D bodies, so both worlds
// of a comparison hold the same walls.
namespace bench {

struct Wall {
    b2Vec2 at;
    b2Vec2 size;
};
inline const Wall kPourWalls[] = {
    {{0.0f, -10.0f}, {12.0f, 1.0f}},  // floor
    {{0.0f, 10.0f}, {12.0f, 1.0f}},   // lid
    {{-5.5f, 0.0f}, {1.0f, 21.0f}},   // sides
    {{5.5f, 0.0f}, {1.0f, 21.0f}},
};

// The walls as the game's objects, tagged like a level's walls.
inline void addPourWalls(Scene& scene) {
    for (const Wall& w : kPourWalls) {
        GameObject& wall = scene.createObject("Wall");
        wall.setTag("NotMovable");
        wall.transform().setPosition({w.at.x, w.at.y});
        wall.addComponent<BoxCollider2D>().setSize({w.size.x, w.size.y});
    }
}

// The walls as static Box2D boxes with the engine's default friction.
inline void addPourWalls(b2World& world) {
    for (const Wall& w : kPourWalls) {
        b2BodyDef def;
        def.position = w.at;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(w.size.x * 0.5f, w.size.y * 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        body->CreateFixture(&fd);
    }
}

}  // namespace bench
