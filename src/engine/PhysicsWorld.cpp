/*
 * Counts calls to step(), a total that stepsTaken() reports.
 */
#include "engine/PhysicsWorld.hpp"

void PhysicsWorld::step(Scene&, float) { ++steps_; }

void PhysicsWorld::deliverEvents(Scene&) {}
