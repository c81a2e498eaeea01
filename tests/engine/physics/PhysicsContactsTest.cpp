// Touches between every kind of pair begin and end once on both sides, with the place where
// they met; Box2D alone would stay silent between two bodies of which none is dynamic. A body made
// of several shapes (a concave polygon split into pieces, two colliders under one body, as a pin
// is) still begins and ends one touch with each body it meets.
#include <algorithm>

#include "engine/physics/PhysicsTestWorld.hpp"

namespace {
// What a side of the pair is made of; each fills the unit square around its object, with its
// right (mover) or left (target) edge in two pieces.
enum class Build {
    Box,           // one box
    Concave,       // one polygon collider notched at that edge: convex pieces touch separately
    TwoColliders,  // two box colliders on child objects under the body
};

struct PairCase {
    const char* name;
    std::optional<RigidbodyType2D> mover;   // moved by setting its transform
    std::optional<RigidbodyType2D> target;  // none: a static collider (no body)
    bool trigger;                           // the target is a trigger
    bool frozenMover = false;               // a dynamic mover held on every axis (a pin in play)
    Build moverBuild = Build::Box;
    Build targetBuild = Build::Box;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsPairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
  protected:
    // A side of the pair: its edge facing the other side is at x + 0.5 * facing.
    GameObject& side(const std::string& name, Vec2 position, std::optional<RigidbodyType2D> type,
                     bool trigger, Build build, float facing) {
        if (build == Build::Box) return box(name, position, {1.0f, 1.0f}, type, trigger);
        GameObject& object = make(name, position, [&](GameObject& o) {
            if (type) o.addComponent<Rigidbody2D>().setBodyType(*type);
            o.addComponent<ContactLog>();
            if (build != Build::Concave) return;
            // A "C" open toward the other side: its two prongs are the facing edge.
            std::vector<Vec2> outline = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.2f}, {-0.2f, -0.2f},
                                         {-0.2f, 0.2f},  {0.5f, 0.2f},  {0.5f, 0.5f},  {-0.5f, 0.5f}};
            if (facing < 0.0f) {
                for (Vec2& p : outline) p.x = -p.x;
                std::reverse(outline.begin(), outline.end());
            }
            auto& polygon = o.addComponent<PolygonCollider2D>();
            polygon.setPoints(outline);
            polygon.setTrigger(trigger);
        });
        if (build == Build::TwoColliders)
            for (float y : {-0.3f, 0.3f}) {
                // The pieces carry the body's name, so the other side's log names the body.
                GameObject& piece = make(
                    name, position + Vec2{0.0f, y},
                    [&](GameObject& o) {
                        auto& box = o.addComponent<BoxCollider2D>();
                        box.setSize({1.0f, 0.4f});
                        box.setTrigger(trigger);
                        o.addComponent<ContactLog>();
                    },
                    &object);
                piece.transform().setLocalPosition({0.0f, y});
            }
        return object;
    }
};

TEST_P(PhysicsPairTest, BeginAndEndOnBothSidesWithContactPoints) {
    const PairCase& c = GetParam();
    physics().setGravity({0.0f, 0.0f});
    GameObject& target = side("Target", {0.0f, 0.0f}, c.target, c.trigger, c.targetBuild, -1.0f);
    GameObject& mover = side("Mover", {-3.0f, 0.0f}, c.mover, false, c.moverBuild, 1.0f);
    if (c.moverBuild == Build::Concave || c.targetBuild == Build::Concave) {
        const auto* polygon =
            (c.moverBuild == Build::Concave ? mover : target).getComponent<PolygonCollider2D>();
        ASSERT_GE(polygon->pieces().size(), 3u) << "the notched outline is split into convex pieces";
    }
    if (c.frozenMover) rb(mover).setConstraints(RigidbodyConstraints2D::FreezeAll);
    const std::string enter = c.trigger ? "TriggerEnter" : "CollisionEnter";
    const std::string exit = c.trigger ? "TriggerExit" : "CollisionExit";
    // A touch comes once per body on the other side; a trigger area senses each collider that
    // enters it, so a trigger target hears a mover of two colliders twice.
    const int targetHears = c.trigger && c.moverBuild == Build::TwoColliders ? 2 : 1;
    const int moverHears = c.trigger && c.targetBuild == Build::TwoColliders ? 2 : 1;

    frames(2);
    ASSERT_TRUE(log(mover).entries.empty());
    // Slide the mover right until the edges meet at x = -0.5 (mover at x = -1).
    int guard = 0;
    while (log(mover).count(enter) == 0 && guard++ < 100) {
        mover.transform().setPosition(mover.transform().position() + Vec2{0.05f, 0.0f});
        frames(1);
    }
    ASSERT_EQ(log(mover).count(enter, "Target"), moverHears);
    EXPECT_EQ(log(target).count(enter, "Mover"), targetHears);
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

    const int moverStays = log(mover).count("TriggerStay");
    const int targetStays = log(target).count("TriggerStay");
    frames(3);
    EXPECT_EQ(log(mover).count(enter), moverHears) << "a lasting touch begins once";
    EXPECT_EQ(log(target).count(enter), targetHears);
    EXPECT_EQ(log(mover).count(exit), 0);
    if (c.trigger) {
        EXPECT_EQ(log(mover).count("TriggerStay"), moverStays + 3 * moverHears)
            << "one stay a step, however many pieces";
        EXPECT_EQ(log(target).count("TriggerStay"), targetStays + 3 * targetHears);
    }

    mover.transform().setPosition({-3.0f, 0.0f});
    frames(1);
    EXPECT_EQ(log(mover).count(exit, "Target"), moverHears);
    EXPECT_EQ(log(target).count(exit, "Mover"), targetHears);
    frames(3);
    EXPECT_EQ(log(mover).count(exit), moverHears);
    EXPECT_EQ(log(target).count(exit), targetHears);
    EXPECT_EQ(log(mover).count(enter), moverHears);
    // Each piece's own object hears its own collider's touch, once.
    for (GameObject* side : {&mover, &target})
        for (Transform* piece : side->transform().children()) {
            EXPECT_EQ(log(piece->gameObject()).count(enter), 1) << side->name();
            EXPECT_EQ(log(piece->gameObject()).count(exit), 1) << side->name();
        }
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
                 true},
        // Bodies of several shapes: one touch per body met, not one per piece.
        PairCase{"ConcaveDynamicStatic", RigidbodyType2D::Dynamic, std::nullopt, false, false,
                 Build::Concave},
        PairCase{"ConcaveKinematicStatic", RigidbodyType2D::Kinematic, std::nullopt, false, false,
                 Build::Concave},
        PairCase{"DynamicConcaveStaticBody", RigidbodyType2D::Dynamic, RigidbodyType2D::Static, false, false,
                 Build::Box, Build::Concave},
        PairCase{"ConcaveKinematicStaticTrigger", RigidbodyType2D::Kinematic, std::nullopt, true, false,
                 Build::Concave},
        PairCase{"TwoCollidersDynamicStatic", RigidbodyType2D::Dynamic, std::nullopt, false, false,
                 Build::TwoColliders},
        PairCase{"TwoCollidersKinematicStatic", RigidbodyType2D::Kinematic, std::nullopt, false, false,
                 Build::TwoColliders},
        // A pin in play (several pieces, held on every axis) against a wall, and against a pin.
        PairCase{"TwoCollidersFrozenDynamicStatic", RigidbodyType2D::Dynamic, std::nullopt, false, true,
                 Build::TwoColliders},
        PairCase{"TwoCollidersFrozenDynamicTwoCollidersKinematic", RigidbodyType2D::Dynamic,
                 RigidbodyType2D::Kinematic, false, true, Build::TwoColliders, Build::TwoColliders},
        PairCase{"TwoCollidersDynamicTwoCollidersStaticBody", RigidbodyType2D::Dynamic,
                 RigidbodyType2D::Static, false, false, Build::TwoColliders, Build::TwoColliders},
        PairCase{"TwoCollidersKinematicStaticTrigger", RigidbodyType2D::Kinematic, std::nullopt, true, false,
                 Build::TwoColliders},
        PairCase{"TwoCollidersKinematicTwoCollidersKinematicTrigger", RigidbodyType2D::Kinematic,
                 RigidbodyType2D::Kinematic, true, false, Build::TwoColliders, Build::TwoColliders}),
    [](const auto& info) { return std::string(info.param.name); });

// A pin of two pieces lying on a wall: the touch lasts while any piece touches, so it ends once,
// when the last piece lets go, for the pin and for the wall alike.
TEST_F(PhysicsTest, ABodyOfTwoCollidersEndsItsTouchWhenTheLastOneLetsGo) {
    physics().setGravity({0.0f, 0.0f});
    GameObject& wall = box("Wall", {0.0f, 0.0f}, {4.0f, 1.0f});
    GameObject& pin = make("Pin", {0.0f, 0.65f}, [](GameObject& o) {
        o.addComponent<Rigidbody2D>().setConstraints(RigidbodyConstraints2D::FreezeAll);
        o.addComponent<ContactLog>();
    });
    std::vector<GameObject*> pieces;
    for (float x : {-1.0f, 1.0f}) {
        GameObject& piece = make(
            "Pin", {x, 0.65f},
            [](GameObject& o) {
                o.addComponent<BoxCollider2D>().setSize({1.0f, 0.4f});
            },
            &pin);
        piece.transform().setLocalPosition({x, 0.0f});
        pieces.push_back(&piece);
    }
    frames(2);
    EXPECT_EQ(log(pin).count("CollisionEnter", "Wall"), 1);
    EXPECT_EQ(log(wall).count("CollisionEnter", "Pin"), 1);

    pieces[0]->getComponent<BoxCollider2D>()->setEnabled(false);
    frames(2);
    EXPECT_EQ(log(pin).count("CollisionExit"), 0) << "the other piece still lies on the wall";
    EXPECT_EQ(log(wall).count("CollisionExit"), 0);

    scene().destroy(*pieces[1]);
    frames(1);
    EXPECT_EQ(log(pin).count("CollisionExit", "Wall"), 1);
    EXPECT_EQ(log(wall).count("CollisionExit", "Pin"), 1);

    pieces[0]->getComponent<BoxCollider2D>()->setEnabled(true);
    frames(2);
    EXPECT_EQ(log(pin).count("CollisionEnter", "Wall"), 2) << "a piece back on the wall begins a new touch";
    EXPECT_EQ(log(wall).count("CollisionEnter", "Pin"), 2);
}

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
