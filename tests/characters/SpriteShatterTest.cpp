/*
 * Checks how a rectangle is cut into pieces, how a plank swaps itself for them, and how an
 * explosion pushes loose bodies. The cutter is tested alone on plain sizes; the plank tests then
 * follow the pieces from waiting inactive, or not yet existing, to being released while the plank
 * is marked for destruction. The explosion test needs no plank, just balls at chosen distances.
 * Results are read straight after the calls with no frames stepped, so shattering and pushing must
 * take effect at once.
 */
#include "CharacterTestFixture.hpp"
#include "characters/ExplosionForce.hpp"
#include "characters/RemoveColliderAfterDelay.hpp"
#include "characters/ShatterCutter.hpp"
#include "characters/SpriteShatter.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
class SpriteShatterTest : public CharacterTest {
  protected:
    GameObject& plank(Vec2 at, int prepared, bool cutAtRunTime) {
        // The settings are made inside the prefab's builder because the prepared pieces are
        // expected as soon as instantiate() returns.
        return scene().instantiate(Prefab{"Plank",
                                          [&](Scene& s) -> GameObject& {
                                              GameObject& o = s.createObject("Plank");
                                              o.addComponent<SpriteRenderer>().size = {2.0f, 0.5f};
                                              o.addComponent<BoxCollider2D>().setSize({2.0f, 0.5f});
                                              auto& shatter = o.addComponent<SpriteShatter>();
                                              shatter.preparedPieces = prepared;
                                              shatter.cutAtRunTime = cutAtRunTime;
                                              return o;
                                          }},
                                   at);
    }
    GameObject& ball(Vec2 at, bool trigger = false) {
        GameObject& o = scene().createObject("Ball");
        o.transform().setPosition(at);
        // Without gravity, any velocity a ball shows comes from the explosion.
        o.addComponent<Rigidbody2D>().setGravityScale(0.0f);
        auto& c = o.addComponent<CircleCollider2D>();
        c.setRadius(0.2f);
        c.setTrigger(trigger);
        return o;
    }
};

TEST(ShatterCutter, PiecesAreConvexAndTileTheRectangle) {
    Engine engine;
    for (auto [size, pieces] :
         {std::pair{Vec2{3.0f, 0.5f}, 6}, std::pair{Vec2{2.0f, 2.0f}, 9}, std::pair{Vec2{1.0f, 1.0f}, 1}}) {
        const auto cells = ShatterCutter::cut(size, pieces);
        EXPECT_EQ(static_cast<int>(cells.size()), pieces);
        float area = 0.0f;
        for (const auto& cell : cells) {
            // Corners inside the rectangle together with a matching total area reveal a gap or an
            // overlap: for 3 by 0.5 the pieces must add up to 1.5.
            area += ShatterCutter::area(cell);
            for (size_t i = 0; i < cell.size(); ++i) {
                const Vec2 a = cell[i], b = cell[(i + 1) % cell.size()], c = cell[(i + 2) % cell.size()];
                const Vec2 ab = b - a, bc = c - b;
                // The cross product of two successive edges is positive for a left turn: (1, 0)
                // then (0, 1) gives 1, and the reverse order gives -1. The small negative bound
                // lets rounding on nearly straight corners pass.
                EXPECT_GE(ab.x * bc.y - ab.y * bc.x, -1e-5f) << "convex, counter-clockwise";
                EXPECT_LE(std::fabs(a.x), size.x * 0.5f + 1e-4f);
                EXPECT_LE(std::fabs(a.y), size.y * 0.5f + 1e-4f);
            }
        }
        EXPECT_NEAR(area, size.x * size.y, 1e-3f);
    }
}

TEST_F(SpriteShatterTest, PreparedPiecesWaitInactiveAndAreReleasedInPlace) {
    openBare({});
    GameObject& o = plank({1.0f, 2.0f}, 5, true);
    SpriteShatter& shatter = *o.getComponent<SpriteShatter>();
    ASSERT_EQ(shatter.preparedFragments().size(), 5u);
    for (const auto& piece : shatter.preparedFragments()) EXPECT_FALSE(piece->activeSelf());
    EXPECT_EQ(scene().find(SpriteShatter::kPieceName), nullptr) << "waiting pieces are not found";

    shatter.shatter(true);
    EXPECT_TRUE(shatter.isShattered());
    ASSERT_EQ(shatter.releasedFragments().size(), 5u);
    float area = 0.0f;
    for (const auto& piece : shatter.releasedFragments()) {
        EXPECT_TRUE(piece->activeInHierarchy());
        EXPECT_NE(piece->getComponent<RemoveColliderAfterDelay>(), nullptr);
        const auto& points = piece->getComponent<PolygonCollider2D>()->points();
        area += ShatterCutter::area(points);
        // The plank is 2 wide, so a piece in its place lies about 1 from its centre at most. One
        // released at the world origin would be about 2.24 away.
        EXPECT_LT(Vec2::distance(piece->transform().position(), {1.0f, 2.0f}), 1.01f)
            << "where the plank was";
    }
    EXPECT_NEAR(area, 1.0f, 1e-3f);
    EXPECT_TRUE(o.isDestroyMarked());
    // The plank is marked but not yet gone, as no frame has run, so the component can still be
    // called. A second call must not release another five pieces.
    shatter.shatter(true);
    EXPECT_EQ(shatter.releasedFragments().size(), 5u) << "once";
}

TEST_F(SpriteShatterTest, WithoutPreparedPiecesItCutsAtTheMomentOrStaysWhole) {
    openBare({});
    SpriteShatter& cut = *plank({-2.0f, 2.0f}, 0, true).getComponent<SpriteShatter>();
    cut.shatter(true);
    // With nothing prepared, the number of pieces comes from runTimePieces instead of
    // preparedPieces.
    ASSERT_EQ(cut.releasedFragments().size(), static_cast<size_t>(cut.runTimePieces));
    for (const auto& piece : cut.releasedFragments())
        EXPECT_EQ(piece->getComponent<RemoveColliderAfterDelay>(), nullptr)
            << "pieces cut now keep their colliders";

    GameObject& whole = plank({2.0f, 2.0f}, 0, false);
    whole.getComponent<SpriteShatter>()->shatter(false);
    EXPECT_FALSE(whole.getComponent<SpriteShatter>()->isShattered());
    EXPECT_FALSE(whole.isDestroyMarked()) << "with no pieces it stays";
}

TEST_F(SpriteShatterTest, TheExplosionPushesLooseBodiesAwayHarderNearItsCentre) {
    openBare({});
    ExplosionForce& explosion = ExplosionForce::ensure(scene());
    EXPECT_EQ(&ExplosionForce::ensure(scene()), &explosion) << "one per scene";
    GameObject& near = ball({0.5f, 0.0f});
    GameObject& far = ball({-2.0f, 0.0f});
    GameObject& outside = ball({0.0f, 3.0f});
    // As far from the centre as the near ball, so its trigger collider is what sets it apart. The
    // outside ball, at 3, is beyond the explosion's reach.
    GameObject& sensor = ball({0.0f, -0.5f}, true);
    explosion.doExplosion({0.0f, 0.0f});
    const Vec2 vn = near.getComponent<Rigidbody2D>()->velocity(),
               vf = far.getComponent<Rigidbody2D>()->velocity();
    EXPECT_GT(vn.x, 0.0f);
    EXPECT_LT(vf.x, 0.0f);
    EXPECT_GT(vn.x, -vf.x) << "stronger nearer the centre";
    // This ball is level with the centre, so a push straight outwards would leave its vertical
    // speed at zero; a positive value can only come from added lift.
    EXPECT_GT(vn.y, 0.0f) << "and lifting";
    EXPECT_EQ(outside.getComponent<Rigidbody2D>()->velocity(), Vec2{});
    EXPECT_EQ(sensor.getComponent<Rigidbody2D>()->velocity(), Vec2{}) << "triggers are not blown away";
    EXPECT_EQ(explosion.transform().position(), Vec2{});
}
}  // namespace
