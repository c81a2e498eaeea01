// Point, overlap and ray queries: the right collider, nothing beside it, the layer mask obeyed.
#include <array>

#include "engine/physics/PhysicsTestWorld.hpp"

namespace {
TEST_F(PhysicsTest, PointQueryFindsTheCircleUnderThePointAndNothingBesideIt) {
    GameObject& head = ball("Head", {1.0f, 1.0f}, 0.5f, RigidbodyType2D::Kinematic, "Pin");
    Collider* circle = head.getComponent<Collider>();
    // The point is (0.3, 0.2) from the centre, about 0.36 away and inside the radius of 0.5. The
    // later point at (0.4, 0.4) is about 0.57 away, which only a test against the bounding box
    // would accept.
    EXPECT_EQ(Physics2D::OverlapPoint({1.3f, 1.2f}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.49f}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({1.6f, 1.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 1.4f}), nullptr) << "inside its box, outside the circle";
    EXPECT_EQ(Physics2D::OverlapPoint({1.3f, 1.2f}, LayerMask::GetMask({"Default"})), nullptr);

    // Moved by game code this frame: the query sees it where it now is.
    head.transform().setPosition({5.0f, 0.0f});
    // No frame has run since the move, so the query itself must take in the changed transform.
    EXPECT_EQ(Physics2D::OverlapPoint({5.2f, 0.0f}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({1.0f, 1.0f}), nullptr);

    // Two heads under one finger: the one enabled first, every time.
    GameObject& second = ball("Head2", {5.3f, 0.0f}, 0.5f, RigidbodyType2D::Kinematic, "Pin");
    // Head covers x from 4.5 to 5.5 and Head2 from 4.8 to 5.8. The point 5.15 lies in both, while
    // 5.7 lies in Head2 alone.
    EXPECT_EQ(Physics2D::OverlapPoint({5.15f, 0.0f}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({5.7f, 0.0f}), second.getComponent<Collider>());
}

TEST_F(PhysicsTest, ShapesFollowScaleOffsetRotationAndTheirPlaceUnderTheBody) {
    GameObject& drop = ball("Drop", {0.0f, 0.0f}, 0.5f, RigidbodyType2D::Kinematic);
    // Halving the scale cuts the radius from 0.5 to 0.25, so 0.3 is now outside and 0.2 inside.
    drop.transform().setLocalScale({0.5f, 0.5f});  // a steam drop shrinking
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0.0f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({0.2f, 0.0f}), nullptr);

    // Falling (its pose written back every step) and shrinking at the same time.
    GameObject& falling = ball("Falling", {20.0f, 0.0f}, 0.5f);
    frames(5);
    falling.transform().setLocalScale({0.5f, 0.5f});
    // The first pass checks the new scale before a step has run, the second after one. Writing the
    // body's pose back must not undo the scale or leave the shape at its old size.
    for (int step = 0; step < 2; ++step) {
        const Vec2 c = falling.transform().position();
        EXPECT_EQ(Physics2D::OverlapPoint(c + Vec2{0.3f, 0.0f}), nullptr);
        EXPECT_NE(Physics2D::OverlapPoint(c + Vec2{0.2f, 0.0f}), nullptr);
        frames(1);
    }

    // A bar on a child, stretched along x by its holder, on a body turned by 90 degrees.
    GameObject& pin = make("Pin", {10.0f, 0.0f}, [](GameObject& o) {
        o.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
    });
    // Positions given to make are in world space, so the holder and the needle both sit exactly on
    // the pin.
    GameObject& holder = make(
        "NeedleContainer", {10.0f, 0.0f}, [](GameObject&) {}, &pin);
    GameObject& needle = make(
        "Needle", {10.0f, 0.0f},
        [](GameObject& o) {
            auto& c = o.addComponent<BoxCollider2D>();
            c.setSize({1.0f, 0.2f});
            c.setOffset({0.5f, 0.0f});  // the bar starts at the holder and runs along +x
        },
        &holder);
    // The needle has no body of its own and neither has its holder, so the search must go up two
    // levels.
    ASSERT_EQ(needle.getComponent<Collider>()->attachedRigidbody(), pin.getComponent<Rigidbody2D>());
    // In the needle's own space the bar covers x from 0 to 1 and y from -0.1 to 0.1. The holder
    // stretches x to 0..4, then the pin's quarter turn points it up.
    holder.transform().setLocalScale({4.0f, 1.0f});
    pin.transform().setRotation(90.0f);
    // The bar now runs from (10, 0) up to (10, 4), 0.2 wide.
    EXPECT_NE(Physics2D::OverlapPoint({10.0f, 3.8f}), nullptr);
    // 0.08 to the side is within the half width of 0.1, while 0.15 below is not. The point (12, 0)
    // would be hit if the rotation were ignored.
    EXPECT_NE(Physics2D::OverlapPoint({10.08f, 0.3f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.0f, 4.2f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.15f, 2.0f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({12.0f, 0.0f}), nullptr);
}

TEST_F(PhysicsTest, CapsuleAndConcavePolygonAreTheirOwnShapes) {
    make("Capsule", {0.0f, 0.0f}, [](GameObject& o) {
        // A width of 1 gives round ends of radius 0.5 centred at y = 1 and y = -1. The point
        // (0.45, 1.45) is about 0.64 from the upper centre, so it is outside although the bounding
        // box contains it.
        o.addComponent<CapsuleCollider2D>().setSize({1.0f, 3.0f});
    });
    EXPECT_NE(Physics2D::OverlapPoint({0.0f, 1.45f}), nullptr) << "round end";
    EXPECT_NE(Physics2D::OverlapPoint({0.48f, 0.0f}), nullptr) << "straight side";
    EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 1.45f}), nullptr) << "beyond the rounding";

    // An L: the notch at the top right is not part of it.
    GameObject& ell = make("Ell", {10.0f, 0.0f}, [](GameObject& o) {
        // The points are relative to the object, so the L stands at x from 10 to 13.
        o.addComponent<PolygonCollider2D>().setPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    });
    // Box2D polygons are convex, so an L needs at least two of them.
    EXPECT_GE(ell.getComponent<PolygonCollider2D>()->pieces().size(), 2u);
    EXPECT_NE(Physics2D::OverlapPoint({10.5f, 2.5f}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({12.5f, 0.5f}), nullptr);
    // The corner where both arms meet must be covered as well, however the shape is cut up.
    EXPECT_NE(Physics2D::OverlapPoint({10.5f, 0.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({12.0f, 2.0f}), nullptr) << "the notch";
}

TEST_F(PhysicsTest, OverlapColliderCountsExactlyTheCollidersTouching) {
    // The probe covers -1 to 1 both ways. Right reaches in to x = 0.9, Left to -0.9, Top down to y
    // = 0.95 and Steam up to -0.8, while Far starts at 2.5. Corner is about 0.71 from the probe's
    // corner (1, 1), more than its radius of 0.5.
    GameObject& probe = box("Probe", {0.0f, 0.0f}, {2.0f, 2.0f}, RigidbodyType2D::Kinematic);
    ball("Right", {1.4f, 0.0f}, 0.5f, std::nullopt);
    ball("Left", {-1.4f, 0.5f}, 0.5f, RigidbodyType2D::Static);
    ball("Top", {0.3f, 1.45f}, 0.5f, RigidbodyType2D::Kinematic);
    ball("Far", {3.0f, 0.0f}, 0.5f, std::nullopt);
    ball("Corner", {1.5f, 1.5f}, 0.5f, std::nullopt);  // its box overlaps, the circle does not
    ball("Steam", {0.0f, -1.3f}, 0.5f, std::nullopt, "Gas");
    // This collider belongs to the probe's own body, so it must not be counted although it
    // overlaps the probe and passes the mask.
    make(
        "Own", {0.0f, 0.0f}, [](GameObject& o) { o.addComponent<CircleCollider2D>(); }, &probe);

    const Collider& c = *probe.getComponent<Collider>();
    std::array<Collider*, 8> found{};
    const uint32_t notGas = ~PhysicsLayers::bit(PhysicsLayers::Gas);
    ASSERT_EQ(Physics2D::OverlapCollider(c, found, notGas), 3);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(found[i]->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Right", "Left", "Top"})) << "in the order they were enabled";
    EXPECT_EQ(Physics2D::OverlapCollider(c, found), 4) << "with the steam";

    std::array<Collider*, 2> small{};
    // The result is the number of colliders written, not the number touching: three touch, two
    // fit.
    EXPECT_EQ(Physics2D::OverlapCollider(c, small, notGas), 2) << "bounded by the buffer";
    EXPECT_EQ(small[0]->gameObject().name(), "Right");

    // The circle covers x from 0.85 to 1.05 and so touches both the probe, which ends at 1.0, and
    // Right, which starts at 0.9. The probe was enabled first.
    EXPECT_EQ(Physics2D::OverlapCircle({0.95f, 0.0f}, 0.1f)->gameObject().name(), "Probe") << "first of two";
    EXPECT_EQ(Physics2D::OverlapCircle({1.7f, 0.0f}, 0.1f)->gameObject().name(), "Right");
    EXPECT_EQ(Physics2D::OverlapCircle({5.0f, 5.0f}, 1.0f), nullptr);
}

TEST_F(PhysicsTest, RayReturnsTheNearestHitOnTheMaskNotTheFirstCreated) {
    box("Far", {6.0f, 0.0f}, {1.0f, 1.0f});
    box("Middle", {4.5f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    box("Near", {3.0f, 0.0f}, {1.0f, 1.0f}, std::nullopt, false, "Water");
    box("Fear", {2.0f, 0.0f}, {0.5f, 3.0f}, std::nullopt, false, "Ignore Raycast");

    const uint32_t mask = LayerMask::GetMask({"Default"});
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1000.0f, mask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->name(), "Middle");
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, hit.gameObject->getComponent<Rigidbody2D>());

    hit = Physics2D::Raycast({0.0f, 0.0f}, {2.0f, 0.0f});  // default mask: all but Ignore Raycast
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.gameObject->name(), "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 3.0f, mask).collider, nullptr) << "too short";
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 1000.0f));
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}, 1000.0f));
    // A dinosaur's sight of 1e-7 (a value its field allows) once ended on Box2D's assertion: at
    // x = 8 the ray's two ends are one float. Such a ray reaches nothing.
    for (float reach : {1e-7f, 1e-30f, 0.0f})
        EXPECT_FALSE(Physics2D::Raycast({8.0f, 0.0f}, {1.0f, 0.0f}, reach, mask)) << reach;

    hit = Physics2D::Raycast({4.5f, 0.0f}, {-1.0f, 0.0f}, 1000.0f, mask);
    ASSERT_TRUE(hit) << "a ray starting inside a collider hits it";
    EXPECT_EQ(hit.gameObject->name(), "Middle");
    EXPECT_EQ(hit.distance, 0.0f);
}
}  // namespace
