/*
 * Builds a scene with a main camera and one sprite, then checks the sprite's world bounds and the
 * message its object gets when it leaves the view. Visibility is brought up to date by running a
 * frame, so the tests move the sprite with moveTo() and then read isVisible() or the counter. The
 * counter sits on the same object as the sprite, which is how it hears the message.
 */
#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "engine/Engine.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "render/SpriteRenderer.hpp"

namespace {

struct InvisibleCounter : Component {
    int calls = 0;
    void onBecameInvisible() override { ++calls; }
};

class SpriteRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.scenes().add("Test", [this](Scene& scene) {
            GameObject& camera = scene.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.addComponent<Camera>();
            GameObject& object = scene.createObject("thing");
            sprite = &object.addComponent<SpriteRenderer>();
            counter = &object.addComponent<InvisibleCounter>();
        });
        // Runs the builder above, which fills in sprite and counter. Both point into the loaded
        // scene and own nothing.
        engine.loadSceneNow("Test");
    }
    void moveTo(Vec2 p) {
        sprite->transform().setPosition(p);
        engine.runFrame(1.0f / 60.0f);
    }

    Engine engine;
    SpriteRenderer* sprite = nullptr;
    InvisibleCounter* counter = nullptr;
};

TEST_F(SpriteRendererTest, BoundsFollowSizeOffsetRotationAndParentScale) {
    GameObject& parent = engine.scene().createObject("parent");
    parent.transform().setLocalScale({2, 3});
    // With false the sprite keeps its local values, so the parent's scale of (2, 3) applies: 2 x 1
    // becomes 4 x 3, and the offset of 0.5 becomes 1.
    sprite->transform().setParent(&parent.transform(), false);
    sprite->transform().setLocalPosition({0, 0});
    sprite->size = {2, 1};
    sprite->offset = {0.5f, 0};
    RectF b = sprite->bounds();
    EXPECT_FLOAT_EQ(b.w, 4.0f);
    EXPECT_FLOAT_EQ(b.h, 3.0f);
    EXPECT_FLOAT_EQ(b.center().x, 1.0f);  // the offset is scaled too

    // A quarter turn swaps width and height and carries the scaled offset from (1, 0) to (0, 1).
    parent.transform().setRotation(90.0f);
    b = sprite->bounds();
    EXPECT_NEAR(b.w, 3.0f, 1e-4);
    EXPECT_NEAR(b.h, 4.0f, 1e-4);
    EXPECT_NEAR(b.center().y, 1.0f, 1e-4);
}

TEST_F(SpriteRendererTest, LeavingTheCameraViewIsHeardOnceByTheObject) {
    moveTo({0, 0});
    EXPECT_TRUE(sprite->isVisible());
    moveTo({4, 9});  // still in view (half width 5.625, half height 10)
    EXPECT_EQ(counter->calls, 0);
    moveTo({0, -12});  // the one-unit sprite is fully below the view
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(counter->calls, 1);
    // Moving on while already out of view is no new change, so the count stays at 1.
    moveTo({0, -20});
    EXPECT_EQ(counter->calls, 1);
    // It has to be seen again before it can be lost again. At x = 7 its left edge is 6.5, beyond
    // the half width of 5.625.
    moveTo({0, 0});
    moveTo({7, 0});
    EXPECT_EQ(counter->calls, 2);
}

TEST_F(SpriteRendererTest, ASpriteThatWasNeverSeenDoesNotBecomeInvisible) {
    moveTo({30, 30});
    moveTo({40, 30});
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(counter->calls, 0);
}

TEST_F(SpriteRendererTest, HidingASeenSpriteCountsAsBecomingInvisible) {
    moveTo({0, 0});
    // The sprite stays inside the camera's view, so only the flag can cause the call.
    sprite->visible = false;
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(SpriteRendererTest, AListenerMayDestroyTheObjectWhenItBecomesInvisible) {
    struct SelfDestroy : Component {
        void onBecameInvisible() override { scene().destroy(gameObject()); }
    };
    sprite->gameObject().addComponent<SelfDestroy>();
    // A Ref tests false once its object is destroyed, so it can be asked afterwards, when the
    // plain sprite pointer may no longer be used.
    Ref<GameObject> object(&sprite->gameObject());
    moveTo({0, 0});
    moveTo({0, 15});
    EXPECT_FALSE(object);
}

}  // namespace
