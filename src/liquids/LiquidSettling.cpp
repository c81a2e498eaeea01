/*
 * Each update lists the slow water and lava drops with their positions, files them in a grid, and
 * looks for a drop standing under each one. Where it finds one, nudgeOf picks a side and the upper
 * drop gets a little sideways speed. The search reads the positions noted while gathering, so the
 * nudges already given in a frame don't change what the later drops find.
 */
#include "liquids/LiquidSettling.hpp"

#include <cmath>

#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "liquids/DropPrefab.hpp"
#include "liquids/DropRegistry.hpp"
#include "liquids/DynamicParticle.hpp"

namespace {
constexpr float kRadius = DropPrefab::kRadius;
constexpr float kCell = 2.0f * kRadius;

bool settles(const DynamicParticle& drop) {
    return drop.currentState == DynamicParticle::STATES::WATER ||
           drop.currentState == DynamicParticle::STATES::LAVA;
}

// Rounds down rather than toward zero: a plain cast would put -0.5 and 0.5 cells both in cell 0.
int cellOf(float v) {
    return static_cast<int>(std::floor(v / kCell));
}
}  // namespace

int LiquidSettling::nudgeOf(Vec2 self, Vec2 below, int64_t frame) {
    const float dx = self.x - below.x;
    if (std::fabs(dx) >= kBalanced * kRadius) return 0;  // it slides off by itself
    if (std::fabs(dx) > 1e-4f) return dx > 0.0f ? 1 : -1;
    // Exactly balanced, as against a wall: one way, then the other, until it leans.
    return frame % 2 == 0 ? 1 : -1;
}

void LiquidSettling::gatherSlowDrops() {
    slow_.clear();
    grid_.clear();
    const Scene& own = scene();
    for (DynamicParticle* drop : DropRegistry::drops()) {
        if (&drop->scene() != &own || drop->isDestroyMarked() || !settles(*drop)) continue;
        const Rigidbody2D* body = drop->getComponent<Rigidbody2D>();
        if (!body || body->velocity().length() >= kRestSpeed) continue;
        const Vec2 at = drop->transform().position();
        // The size before the push is the index the new entry gets. The grid holds indices because
        // growing slow_ may move its entries.
        grid_[keyOf(cellOf(at.x), cellOf(at.y))].push_back(slow_.size());
        slow_.push_back({drop, at});
    }
}

const LiquidSettling::Slow* LiquidSettling::restingOn(const Slow& self) const {
    // The drop whose centre lies near the point one drop's width straight below.
    const Vec2 under = self.at - Vec2{0.0f, 2.0f * kRadius};
    const int cx = cellOf(under.x), cy = cellOf(under.y);
    for (int y = cy - 1; y <= cy + 1; ++y)
        for (int x = cx - 1; x <= cx + 1; ++x) {
            auto it = grid_.find(keyOf(x, y));
            if (it == grid_.end()) continue;
            // A match must lie within one radius of `under`. In a tight pile the two drops below a
            // hollow are one radius aside and 1.73 radii down, about 1.04 radii from `under`, so
            // neither counts.
            for (size_t i : it->second)
                if (slow_[i].drop != self.drop && Vec2::distance(slow_[i].at, under) < kRadius)
                    return &slow_[i];
        }
    return nullptr;
}

void LiquidSettling::update() {
    gatherSlowDrops();
    const int64_t frame = Time::frameCount();
    for (const Slow& s : slow_) {
        const Slow* below = restingOn(s);
        if (!below) continue;
        const int side = nudgeOf(s.at, below->at, frame);
        if (side == 0) continue;
        if (Rigidbody2D* body = s.drop->getComponent<Rigidbody2D>())
            body->setVelocity(body->velocity() + Vec2{kNudge * static_cast<float>(side), 0.0f});
    }
}
