/*
 * Drops water on one bone and lava on another, then follows the burned one from first contact to
 * its final tint.
 */
#include "CharacterTestFixture.hpp"
#include "characters/BoneScript.hpp"
#include "characters/BurnTint.hpp"
#include "render/SpriteRenderer.hpp"

namespace {
class BoneScriptTest : public CharacterTest {};

TEST_F(BoneScriptTest, LavaDarkensBonesInHalfASecondAndWaterDoesNothing) {
    play({at("Bone", -2, kFloor + 0.2f), at("Bone", 2, kFloor + 0.2f)});
    std::vector<BoneScript*> bones = all<BoneScript>();
    drop(STATES::WATER, {-2.0f, kFloor + 1.0f});
    drop(STATES::LAVA, {2.0f, kFloor + 1.0f});
    ASSERT_TRUE(runUntil([&] { return bones[1]->isBurned; }, 120));
    EXPECT_FALSE(bones[0]->isBurned);
    frames(15);
    // At 60 frames a second, 15 frames are half of the half-second fade, so the red channel must
    // lie between white and kBurned. The next 30 pass the end.
    const Color half = bones[1]->spriteRenderer->color;
    EXPECT_LT(half.r, 0.95f);
    EXPECT_GT(half.r, BurnTint::kBurned.r + 0.05f);
    frames(30);
    EXPECT_EQ(bones[1]->spriteRenderer->color, BurnTint::kBurned);
    EXPECT_EQ(bones[0]->spriteRenderer->color, Colors::White);
    EXPECT_EQ(objectsNamed("Bone"), 2) << "burned bones stay where they are";
}
}  // namespace
