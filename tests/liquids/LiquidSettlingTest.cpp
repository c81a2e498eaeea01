// Liquid lies level: a column of drops that slid down a wall spreads over the floor instead of
// standing one drop wide, while a pool that packs in its hollows is left as it lies.
#include "../characters/CharacterTestFixture.hpp"
#include "liquids/DropPrefab.hpp"

namespace {
class LiquidSettlingTest : public CharacterTest {
  protected:
    static constexpr float r = DropPrefab::kRadius;
    float highestDrop(STATES state) {
        float top = -1e9f;
        for (const DynamicParticle* d : all<DynamicParticle>())
            if (d->currentState == state) top = std::max(top, d->transform().position().y);
        return top;
    }
};

TEST_F(LiquidSettlingTest, AColumnOfWaterOrLavaAgainstAWallSpreadsLevel) {
    for (STATES state : {STATES::WATER, STATES::LAVA}) {
        SCOPED_TRACE(DynamicParticle::stateName(state));
        // A wall whose left side is at x = 2; twelve drops stacked exactly on one another against it.
        openBare({{{"prefab", "Wall"}, {"position", {2.25, kFloor + 2}}, {"size", {0.5, 4}}}});
        for (int i = 0; i < 12; ++i) drop(state, {2.0f - r, kFloor + r + 2.0f * r * static_cast<float>(i)});
        frames(4 * 60);
        EXPECT_LT(highestDrop(state), kFloor + 5.0f * r)
            << "at most a couple of drops deep, not 2.9 units high";
    }
}

TEST_F(LiquidSettlingTest, APoolPackedInItsHollowsIsLeftAsItLies) {
    // A box eight drops wide: a full row on the floor and a row of seven in its hollows.
    const float left = -2.0f, right = left + 16.0f * r;
    openBare({{{"prefab", "Wall"}, {"position", {left - 0.25f, kFloor + 1}}, {"size", {0.5, 2}}},
              {{"prefab", "Wall"}, {"position", {right + 0.25f, kFloor + 1}}, {"size", {0.5, 2}}}});
    std::vector<GameObject*> drops;
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 8 - row; ++c)
            drops.push_back(&drop(STATES::WATER,
                                  {left + r + 2.0f * r * static_cast<float>(c) + r * static_cast<float>(row),
                                   kFloor + r + std::sqrt(3.0f) * r * static_cast<float>(row)}));
    frames(30);
    std::vector<Vec2> before;
    for (GameObject* d : drops) before.push_back(d->transform().position());
    frames(60);
    for (size_t i = 0; i < drops.size(); ++i)
        EXPECT_LT(Vec2::distance(drops[i]->transform().position(), before[i]), 0.01f) << "drop " << i;
}
}  // namespace
