// Touches between every kind of pair begin and end once on both sides, with the place where
// they met; Box2D alone would stay silent between two bodies of which none is dynamic.
#include "engine/physics/PhysicsTestWorld.hpp"

namespace {
struct PairCase {
    const char* name;
    std::optional<RigidbodyType2D> mover;   // moved by setting its transform
    std::optional<RigidbodyType2D> target;  // none: a static collider (no body)
    bool trigger;                           // the target is a trigger
    bool frozenMover = false;               // a dynamic mover held on every axis (a pin in play)
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PhysicsPairTest, BeginAndEndOnBothSidesWithContactPoints) {
    const PairCase& c = GetParam();
    physics().setGravity({0.0f, 0.0f});
    GameObject& target = box("Target", {0.0f, 0.0f}, {1.0f, 1.0f}, c.target, c.trigger);
    GameObject& mover = box("Mover", {-3.0f, 0.0f}, {1.0f, 1.0f}, c.mover);
    if (c.frozenMover) rb(mover).setConstraints(RigidbodyConstraints2D::FreezeAll);
    const std::string enter = c.trigger ? "TriggerEnter" : "CollisionEnter";
    const std::string exit = c.trigger ? "TriggerExit" : "CollisionExit";

    frames(2);
    ASSERT_TRUE(log(mover).entries.empty());
    // Slide the mover right until the edges meet at x = -0.5 (mover at x = -1).
    int guard = 0;
    while (log(mover).count(enter) == 0 && guard++ < 100) {
        mover.transform().setPosition(mover.transform().position() + Vec2{0.05f, 0.0f});
        frames(1);
    }
    ASSERT_EQ(log(mover).count(enter, "Target"), 1);
    EXPECT_EQ(log(target).count(enter, "Mover"), 1);
    EXPECT_NEAR(mover.transform().position().x, -1.0f, 0.08f);

    if (!c.trigger) {
        const auto& seenByMover = *log(mover).first(enter);
        const auto& seenByTarget = *log(target).first(enter);
        ASSERT_FALSE(seenByMover.points.empty());
        ASSERT_EQ(seenByMover.points.size(), seenByTarget.points.size());
        for (const ContactPoint2D& p : seenByMover.points) {
            EXPECT_NEAR(p.point.x, -0.5f, 0.08f);
            EXPECT_LE(std::fabs(p.point.y), 0.51f);
            EXPECT_NEAR(p.normal.x, -1.0f, 1e-4f);  // toward the mover, which it pushes back
        }
        EXPECT_NEAR(seenByTarget.points[0].normal.x, 1.0f, 1e-4f);
    }

    frames(3);
    EXPECT_EQ(log(mover).count(enter), 1) << "a lasting touch begins once";
    EXPECT_EQ(log(mover).count(exit), 0);

    mover.transform().setPosition({-3.0f, 0.0f});
    frames(1);
    EXPECT_EQ(log(mover).count(exit, "Target"), 1);
    EXPECT_EQ(log(target).count(exit, "Mover"), 1);
    frames(3);
    EXPECT_EQ(log(mover).count(exit), 1);
    EXPECT_EQ(log(mover).count(enter), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsPairTest,
    ::testing::Values(
        PairCase{"DynamicStatic", RigidbodyType2D::Dynamic, std::nullopt, false},
        PairCase{"DynamicStaticBody", RigidbodyType2D::Dynamic, RigidbodyType2D::Static, false},
        PairCase{"DynamicDynamic", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, false},
        PairCase{"KinematicDynamic", RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic, false},
        PairCase{"KinematicKinematic", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, false},
        PairCase{"KinematicStatic", RigidbodyType2D::Kinematic, std::nullopt, false},
        PairCase{"KinematicStaticBody", RigidbodyType2D::Kinematic, RigidbodyType2D::Static, false},
        PairCase{"KinematicStaticTrigger", RigidbodyType2D::Kinematic, std::nullopt, true},
        PairCase{"KinematicKinematicTrigger", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic, true},
        PairCase{"DynamicStaticTrigger", RigidbodyType2D::Dynamic, std::nullopt, true},
        PairCase{"FrozenDynamicStatic", RigidbodyType2D::Dynamic, std::nullopt, false, true},
        PairCase{"FrozenDynamicFrozenDynamic", RigidbodyType2D::Dynamic, RigidbodyType2D::Dynamic, false,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, StaticCollidersNeverTouchEachOther) {
    GameObject& a = box("A", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& b = box("B", {0.5f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Static);
    frames(3);
    EXPECT_TRUE(log(a).entries.empty());
    EXPECT_TRUE(log(b).entries.empty());
}

TEST_F(PhysicsTest, AFallingBallLandsWithItsImpactSpeedAndAnUpwardNormal) {
    GameObject& floor = box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    GameObject& drop = ball("Drop", {0.0f, 2.0f}, 0.5f);
    frames(60);
    ASSERT_EQ(log(drop).count("CollisionEnter", "Floor"), 1);
    const auto& hit = *log(drop).first("CollisionEnter");
    ASSERT_FALSE(hit.points.empty());
    EXPECT_NEAR(hit.points[0].point.x, 0.0f, 0.02f);
    EXPECT_NEAR(hit.points[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.points[0].normal.y, 1.0f, 1e-4f);
    // Fell 1.5 m: about sqrt(2 g h) = 5.4 m/s; the floor sees the drop coming down at it.
    EXPECT_NEAR(hit.relativeVelocity.y, 5.4f, 0.4f);
    EXPECT_NEAR(log(floor).first("CollisionEnter")->relativeVelocity.y, -5.4f, 0.4f);
    EXPECT_NEAR(drop.transform().position().y, 0.5f, 0.03f) << "it rests on the floor";
}

// A collider on a child object reports to the child and to the object that carries the body.
TEST_F(PhysicsTest, ChildColliderTouchesAreHeardByTheBodysObjectToo) {
    box("Floor", {0.0f, -0.5f}, {10.0f, 1.0f});
    GameObject& body = make("Enemy", {0.0f, 3.0f}, [](GameObject& o) {
        o.addComponent<Rigidbody2D>();
        o.addComponent<ContactLog>();
    });
    GameObject& part = make(
        "Foot", {0.0f, 3.0f},
        [](GameObject& o) {
            o.addComponent<CircleCollider2D>().setRadius(0.25f);
            o.addComponent<ContactLog>();
        },
        &body);
    part.transform().setLocalPosition({0.0f, -1.0f});
    frames(90);
    EXPECT_EQ(log(part).count("CollisionEnter", "Floor"), 1);
    EXPECT_EQ(log(body).count("CollisionEnter", "Floor"), 1);
    // The body came to rest on its foot: its origin one unit above the foot's centre.
    EXPECT_NEAR(body.transform().position().y, 1.25f, 0.05f);
}
}  // namespace
