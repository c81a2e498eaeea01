// Bodies and colliders come and go with their components and objects; touches they were part of
// end, callbacks may change the world, and no Box2D body outlives its owner.
#include "engine/physics/PhysicsTestWorld.hpp"

namespace {
// Gives the lifecycle tests a shared start: a drop lying still on a static floor with exactly one
// enter logged. Logs add up over a whole test, so later counts include that first touch.
class PhysicsLifecycleTest : public PhysicsTest {
  protected:
    // A drop resting on a floor, the touch already reported.
    void restDropOnFloor() {
        // The floor gets no Rigidbody2D and spans y from -1 to 0. The drop's lowest point starts
        // 0.1 above it, so it settles with its centre near 0.5.
        floor = &box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
        drop = &ball("Drop", {0.0f, 0.6f}, 0.5f);
        frames(30);
        ASSERT_EQ(log(*drop).count("CollisionEnter", "Floor"), 1);
        ASSERT_EQ(log(*drop).count("CollisionExit"), 0);
    }
    GameObject* floor = nullptr;
    GameObject* drop = nullptr;
};

TEST_F(PhysicsLifecycleTest, DisablingAColliderEndsItsTouchesOnBothSides) {
    restDropOnFloor();
    floor->getComponent<BoxCollider2D>()->setEnabled(false);
    frames(1);
    EXPECT_EQ(log(*drop).count("CollisionExit", "Floor"), 1);
    EXPECT_EQ(log(*floor).count("CollisionExit", "Drop"), 1);
    frames(45);
    // The centre must sink below -1, the underside of the floor, so a drop left asleep at 0.5
    // fails here.
    EXPECT_LT(drop->transform().position().y, -1.0f) << "nothing holds it any more (and it was woken)";
    // Still one after the long fall: an exit must not be repeated in later frames.
    EXPECT_EQ(log(*drop).count("CollisionExit"), 1);
}

TEST_F(PhysicsLifecycleTest, DisablingAKinematicCollidersTouchEndsItToo) {
    GameObject& wall = box("NotMovable", {0.0f, 0.0f}, {1.0f, 1.0f});
    // The pin covers x from 0.4 to 1.4 and the wall ends at 0.5, so they overlap by 0.1 from the
    // start. Neither side is dynamic, a pair for which Box2D by itself makes no contact, yet the
    // enter must come within one frame.
    GameObject& pin = box("Pin", {0.9f, 0.0f}, {1.0f, 0.2f}, RigidbodyType2D::Kinematic);
    frames(1);
    ASSERT_EQ(log(pin).count("CollisionEnter", "NotMovable"), 1);
    pin.getComponent<BoxCollider2D>()->setEnabled(false);
    frames(1);
    EXPECT_EQ(log(pin).count("CollisionExit", "NotMovable"), 1);
    EXPECT_EQ(log(wall).count("CollisionExit", "Pin"), 1);
    pin.getComponent<BoxCollider2D>()->setEnabled(true);
    frames(1);
    // Two in all: the enter from the first frame and a new one now that the collider is enabled
    // again.
    EXPECT_EQ(log(wall).count("CollisionEnter", "Pin"), 2);
}

TEST_F(PhysicsLifecycleTest, DeactivatingAnObjectEndsItsTouches) {
    restDropOnFloor();
    drop->setActive(false);
    frames(1);
    EXPECT_EQ(log(*floor).count("CollisionExit", "Drop"), 1);
    drop->setActive(true);
    frames(2);
    EXPECT_EQ(log(*floor).count("CollisionEnter", "Drop"), 2) << "back where it was, touching again";
}

TEST_F(PhysicsLifecycleTest, DestroyingATouchingObjectTellsTheOtherSideWhileItStillExists) {
    restDropOnFloor();
    // The Ref turns false once the floor is gone. The floor's own log goes with it, so only the
    // drop's log is read afterwards.
    Ref<GameObject> gone(floor);
    scene().destroy(*floor);
    frames(1);  // destroyed at the end of this frame: the exit is heard then
    EXPECT_FALSE(gone);
    EXPECT_EQ(log(*drop).count("CollisionExit", "Floor"), 1);
    frames(2);
    EXPECT_EQ(log(*drop).count("CollisionExit"), 1);
}

// Destroys its own object (and the other one) the moment it is touched, and drops a new body in.
class SelfDestructor : public Component {
  public:
    int* heard = nullptr;  // outlives the component
    // Destruction is only marked here, so the collision and both objects can still be used in the
    // lines below. Both balls carry this component and share one counter, which shows how many of
    // the two callbacks ran.
    void onCollisionEnter(const Collision& c) override {
        ++*heard;
        scene().destroy(gameObject());
        scene().destroy(*c.gameObject);
        // Unlike the objects from make, this one is built in the live scene, in the middle of a
        // callback.
        GameObject& spawned = scene().createObject("Spawned");
        spawned.transform().setPosition(c.contacts[0].point + Vec2{0.0f, 2.0f});
        spawned.addComponent<Rigidbody2D>();
        spawned.addComponent<CircleCollider2D>().setRadius(0.2f);
        // A collider without a Rigidbody2D gives a null rigidbody here. Changing the body type is
        // a change Box2D does not allow in the middle of its own step, and this body is already
        // marked for destruction as well.
        if (c.rigidbody) c.rigidbody->setBodyType(RigidbodyType2D::Static);
    }
};

TEST_F(PhysicsLifecycleTest, DestroyingAnObjectInsideItsOwnContactCallbackIsSafe) {
    box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    // The gap between the balls is 0.6 - 2 * 0.25 = 0.1 and they close at 6 units a second, so
    // they meet after about 1/60 s, high above the floor. The first touch is therefore between the
    // two of them.
    GameObject& a = ball("A", {-0.3f, 2.0f}, 0.25f);
    GameObject& b = ball("B", {0.3f, 2.0f}, 0.25f);
    rb(a).setVelocity({3.0f, 0.0f});
    rb(b).setVelocity({-3.0f, 0.0f});
    int heard = 0;
    a.addComponent<SelfDestructor>().heard = &heard;
    b.addComponent<SelfDestructor>().heard = &heard;
    Ref<GameObject> ra(&a), rbRef(&b);
    // Caps the wait at 60 frames, so a touch that is never reported fails the test instead of
    // hanging it.
    int guard = 0;
    while (ra && guard++ < 60) frames(1);
    ASSERT_FALSE(ra);
    EXPECT_FALSE(rbRef);
    // The first to hear it destroyed both: an object marked for destruction hears no more.
    EXPECT_EQ(heard, 1);
    frames(60);
    // A second callback would have spawned a second body and made this three.
    EXPECT_EQ(scene().findGameObjectsWithTag("Untagged").size(), 2u) << "the floor and one new body";
    ASSERT_NE(scene().find("Spawned"), nullptr);
    // A radius of 0.2 resting on the floor's top at y = 0.
    EXPECT_NEAR(scene().find("Spawned")->transform().position().y, 0.2f, 0.05f);
}

TEST_F(PhysicsLifecycleTest, ASceneLoadLeavesNoBodyBehind) {
    restDropOnFloor();
    GameObject& keeper = box("Keeper", {50.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    keeper.dontDestroyOnLoad();
    // The floor counts too: a collider without a Rigidbody2D still has a Box2D body.
    ASSERT_EQ(physics().bodyCount(), 3);
    engine.loadSceneNow("Other");
    // Checked before a frame runs, so the old scene's bodies must be gone when the load returns.
    EXPECT_EQ(physics().bodyCount(), 1) << "only the object that survives scene loads";
    EXPECT_EQ(physics().colliders().size(), 1u);
    frames(2);
    scene().destroy(keeper);
    frames(1);
    EXPECT_EQ(physics().bodyCount(), 0);
    EXPECT_TRUE(physics().rigidbodies().empty());
}

TEST_F(PhysicsTest, MovingTheTransformMovesTheBody) {
    box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    GameObject& drop = ball("Drop", {0.0f, 0.6f}, 0.5f);
    frames(120);  // asleep by now
    // A sleeping body must take the new pose and wake up; otherwise it would stay at its old place
    // or hang in the air.
    drop.transform().setPosition({3.0f, 4.0f});
    frames(1);
    EXPECT_NEAR(rb(drop).position().x, 3.0f, 1e-4f);
    EXPECT_LT(rb(drop).position().y, 4.0f) << "and it falls from there";
    frames(90);
    EXPECT_NEAR(drop.transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, CollidersJoinTheNearestBodyAndFallBackWhenItGoes) {
    GameObject& floor = box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    EXPECT_EQ(floor.getComponent<Collider>()->attachedRigidbody(), nullptr) << "no body: static";

    // The box keeps its default size. The heights expected below, 0.5 at rest and 1.25 for a ball
    // on top, fit a box of 1 by 1.
    GameObject& crate = make("Crate", {0.0f, 3.0f}, [](GameObject& o) { o.addComponent<BoxCollider2D>(); });
    frames(10);
    EXPECT_EQ(crate.transform().position().y, 3.0f) << "static until it gets a body";
    auto& body = crate.addComponent<Rigidbody2D>();
    // The collider must join the new body at once, before the next frame.
    EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), &body);
    frames(90);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);

    scene().destroy(body);
    frames(1);
    EXPECT_EQ(crate.getComponent<Collider>()->attachedRigidbody(), nullptr);
    GameObject& drop = ball("Drop", {0.0f, 3.0f}, 0.25f);
    frames(90);
    // The crate's top is at 1.0 and the ball's radius is 0.25, so its centre rests at 1.25.
    EXPECT_NEAR(drop.transform().position().y, 1.25f, 0.03f) << "lands on the crate, static again";
}
}  // namespace
