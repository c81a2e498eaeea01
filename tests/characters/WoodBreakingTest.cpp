/*
 * Plays levels with burnable, breakable and clickable wood and checks what breaks each one and
 * what becomes of the pieces. The tests wait until pieces() is no longer empty, which marks the
 * moment of the break, and count frames from there. Pieces of burned wood lose their colliders
 * after half a second and fall through, while those broken by a boulder keep them. Taps go through
 * the real input and camera, so pausing the level affects them too.
 */
#include "CharacterTestFixture.hpp"
#include "characters/ExplodeOnBurn.hpp"
#include "characters/RemoveColliderAfterDelay.hpp"
#include "characters/SpriteShatter.hpp"
#include "engine/Camera.hpp"
#include "engine/physics/PolygonCollider2D.hpp"

namespace {
// The three woods: burned by lava, broken by a boulder, broken by a tap.
class WoodBreakingTest : public CharacterTest {
  protected:
    static constexpr float kWoodY = kFloor + 3.0f;
    // Prepared pieces carry the same name while they wait inside unbroken wood, so the name alone
    // is not enough: the active check leaves them out. Empty slots and objects marked for
    // destruction are skipped as well. The result holds plain pointers and should be fetched again
    // after frames have run.
    std::vector<GameObject*> pieces() {
        std::vector<GameObject*> out;
        for (const auto& o : scene().objects())
            if (o && !o->isDestroyMarked() && o->name() == SpriteShatter::kPieceName &&
                o->activeInHierarchy())
                out.push_back(o.get());
        return out;
    }
    int piecesWithColliders() {
        int n = 0;
        for (GameObject* p : pieces()) n += p->getComponent<PolygonCollider2D>() ? 1 : 0;
        return n;
    }
    // Press and release each get a frame of their own, so one tap takes two frames.
    void tapAt(Vec2 world) {
        const Vec2 screen = Camera::main()->worldToScreenPoint(world);
        engine->input().pointerDown(screen);
        frames(1);
        engine->input().pointerUp(screen);
        frames(1);
    }
};

TEST_F(WoodBreakingTest, BurningWoodLightsAFireForEveryLaterDropThenBurstsIntoPiecesThatFallThrough) {
    play({at("BurnableWood", 0, kWoodY, {{"size", {3.0, 0.5}}})});
    ExplodeOnBurn& wood = the<ExplodeOnBurn>();
    // Read while the wood is still there, because the script goes with it when it bursts.
    const size_t prepared = wood.getComponent<SpriteShatter>()->preparedFragments().size();
    EXPECT_GE(prepared, 3u) << "its pieces are cut when it is built";

    drop(STATES::LAVA, {-1.0f, kWoodY + 0.6f});
    ASSERT_TRUE(runUntil([&] { return wood.isBurned; }, 120));
    EXPECT_EQ(objectsNamed("Fire_B"), 0) << "the first lava places no fire";
    EXPECT_TRUE(playingCue("WoodBurn"));
    // The first touch only starts the burning. Each of these two adds a fire, hence the two
    // expected below.
    drop(STATES::LAVA, {0.0f, kWoodY + 0.6f});
    drop(STATES::LAVA, {1.0f, kWoodY + 0.6f});
    ASSERT_TRUE(runUntil([&] { return objectsNamed("Fire_B") == 2; }, 120));
    EXPECT_LT(wood.spriteRenderer->color.r, 1.0f) << "it greys as it burns";

    ASSERT_TRUE(runUntil([&] { return !pieces().empty(); }, 200));
    EXPECT_EQ(objectsNamed("Fire_B"), 0) << "every fire goes with it";
    EXPECT_FALSE(playingCue("WoodBurn"));
    EXPECT_EQ(pieces().size(), prepared);
    for (GameObject* p : pieces()) {
        EXPECT_NE(p->getComponent<RemoveColliderAfterDelay>(), nullptr);
        EXPECT_EQ(p->transform().parent(), nullptr);
    }
    frames(1);
    EXPECT_EQ(scene().find("BurnableWood"), nullptr);
    // 27 frames since the break are 0.45 s, just before the colliders go. Six more make 0.55 s,
    // just after.
    frames(26);
    EXPECT_EQ(piecesWithColliders(), static_cast<int>(prepared)) << "they keep their colliders for 0.5 s";
    frames(6);
    EXPECT_EQ(piecesWithColliders(), 0);
}

TEST_F(WoodBreakingTest, ABoulderBreaksWoodIntoPiecesThatKeepTheirColliders) {
    // The walls reach from the floor to 4 above it, higher than the wood, and close off both
    // sides.
    nlohmann::json box = {{"prefab", "Wall"}, {"size", {0.4, 4}}};
    nlohmann::json left = box, right = box;
    left["position"] = {-3.5, kFloor + 2};
    right["position"] = {3.5, kFloor + 2};
    play({at("BreakableWood", 0, kWoodY), at("Boulder", 0, kWoodY + 2.5f), left, right});
    ASSERT_TRUE(runUntil([&] { return !pieces().empty(); }, 200));
    EXPECT_EQ(cueCount("RockHitWood"), 1);
    EXPECT_EQ(cueCount("WoodBreak"), 1);
    // Counted at the break and compared after 1.5 s, well past the 0.5 s at which burned pieces
    // would have lost their colliders.
    const int n = static_cast<int>(pieces().size());
    frames(90);
    EXPECT_EQ(piecesWithColliders(), n);
    for (GameObject* p : pieces()) EXPECT_LT(p->transform().position().y, kWoodY) << "they fell";
}

TEST_F(WoodBreakingTest, ATapBreaksClickWoodOnlyWhileTheLevelIsPlayed) {
    play({at("ClickWood", 0, kWoodY), at("BurnableWood", 0, kWoodY - 1.5f)});
    tapAt({2.5f, kWoodY + 2.0f});
    EXPECT_TRUE(pieces().empty()) << "a tap beside it";
    tapAt({0.0f, kWoodY - 1.5f});
    EXPECT_TRUE(pieces().empty()) << "burnable wood does not break under a tap";

    manager().Pause();
    // The same point is tapped again after Resume(), so the pause is the only difference between
    // the two taps.
    tapAt({0.5f, kWoodY});
    EXPECT_TRUE(pieces().empty()) << "paused";
    manager().Resume();
    frames(2);
    tapAt({0.5f, kWoodY});
    EXPECT_FALSE(pieces().empty());
    EXPECT_EQ(cueCount("WoodBreak"), 0) << "no sound";
}
}  // namespace
