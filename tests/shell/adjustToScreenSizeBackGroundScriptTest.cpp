#include <gtest/gtest.h>

#include "engine/Camera.hpp"
#include "render/SpriteRenderer.hpp"
#include "shell/adjustToScreenSizeBackGroundScript.hpp"
#include "ui/UiTestScene.hpp"

namespace {
// A background sprite stretched over what the camera sees: each direction on its own.
TEST(adjustToScreenSizeBackGroundScriptTest, TheSpriteCoversExactlyTheCamerasView) {
    struct Case {
        float orthographicSize;
        Vec2 sprite;
        Vec2 scale;
    };
    // The view is twice orthographicSize high and 9/16 of that wide. Size 5 gives 5.625 by 10, so
    // a 10 by 20 sprite needs 0.5625 and 0.5; size 10 gives 11.25 by 20, so a 4 by 4 sprite needs
    // 2.8125 and 5.
    for (const Case& c :
         {Case{5.0f, {10.0f, 20.0f}, {9.0f / 16.0f, 0.5f}}, Case{10.0f, {10.0f, 20.0f}, {1.125f, 1.0f}},
          Case{10.0f, {4.0f, 4.0f}, {11.25f / 4.0f, 5.0f}}}) {
        UiTestScene ui;
        ui.build([&](Scene& scene) {
            GameObject& camera = scene.createObject("Main Camera");
            camera.setTag("MainCamera");
            camera.addComponent<Camera>().orthographicSize = c.orthographicSize;
            GameObject& back = scene.createObject("BackGround");
            back.transform().setLocalScale({3.0f, 3.0f});  // whatever it was, it starts from 1
            back.addComponent<SpriteRenderer>().size = c.sprite;
            back.addComponent<adjustToScreenSizeBackGroundScript>();
        });
        const Vec2 scale = ui.scene().find("BackGround")->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, c.scale.x) << c.orthographicSize;
        EXPECT_FLOAT_EQ(scale.y, c.scale.y) << c.orthographicSize;
    }
}

TEST(adjustToScreenSizeBackGroundScriptTest, WithoutASpriteNothingChanges) {
    UiTestScene ui;
    ui.build([](Scene& scene) {
        GameObject& back = scene.createObject("BackGround");
        // A scale other than 1, so that a reset to 1 made without a sprite would show.
        back.transform().setLocalScale({2.0f, 2.0f});
        back.addComponent<adjustToScreenSizeBackGroundScript>();
    });
    EXPECT_EQ(ui.scene().find("BackGround")->transform().localScale(), (Vec2{2.0f, 2.0f}));
}
}  // namespace
