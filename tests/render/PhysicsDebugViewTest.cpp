// The debug view draws each collider in its kind's colour where it is, and the touch points.
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "render/PhysicsDebugView.hpp"
#include "render/RenderTestSupport.hpp"

namespace {
const Color kBackground = Color::hex(0x000000);

class PhysicsDebugViewTest : public RenderFixture {
  protected:
    // World point to canvas pixel: one unit is 96 pixels, the origin the canvas centre.
    static int px(float x) { return 540 + static_cast<int>(x * 96.0f); }
    static int py(float y) { return 960 - static_cast<int>(y * 96.0f); }

    SurfacePtr paint(const PhysicsDebugView& view) {
        Painter& p = offscreen->painter();
        p.beginFrame();
        p.clear(kBackground);
        view.draw(p, *camera);
        return ScreenCapture::readRGB(offscreen->sdl());
    }
};

TEST_F(PhysicsDebugViewTest, DrawsCollidersByKindAndTheTouchPoints) {
    load([](Scene& scene) {
        GameObject& floor = scene.createObject("Floor");
        floor.transform().setPosition({0.0f, -1.0f});
        floor.addComponent<BoxCollider2D>().setSize({6.0f, 1.0f});
        GameObject& zone = scene.createObject("Zone");
        zone.transform().setPosition({-3.0f, 3.0f});
        auto& trigger = zone.addComponent<CircleCollider2D>();
        trigger.setRadius(1.0f);
        trigger.setTrigger(true);
        GameObject& pin = scene.createObject("Pin");
        pin.transform().setPosition({3.0f, 3.0f});
        pin.addComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
        pin.addComponent<BoxCollider2D>().setSize({2.0f, 0.5f});
        GameObject& drop = scene.createObject("Drop");
        drop.transform().setPosition({0.0f, 0.0f});
        drop.addComponent<Rigidbody2D>();
        drop.addComponent<CircleCollider2D>().setRadius(0.5f);
    });
    for (int i = 0; i < 20; ++i) engine->runFrame(1.0f / 60.0f);  // the drop settles on the floor

    PhysicsDebugView view(engine->physics());
    SurfacePtr off = paint(view);
    EXPECT_TRUE(pixelAt(off.get(), px(3.0f), py(3.0f)).near(Rgb::of(kBackground), 0)) << "off by default";

    view.toggle();
    SurfacePtr shot = paint(view);
    auto at = [&](float x, float y) { return pixelAt(shot.get(), px(x), py(y)); };
    // A line is a few pixels wide with soft edges: look for its colour right around the point.
    auto lineNear = [&](float x, float y, Rgb colour) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (pixelAt(shot.get(), px(x) + dx, py(y) + dy).near(colour, 30)) return true;
        return false;
    };
    const Rgb floorColour =
        Rgb::of(PhysicsDebugView::colourOf(*engine->scene().find("Floor")->getComponent<Collider>()));
    const Rgb triggerColour =
        Rgb::of(PhysicsDebugView::colourOf(*engine->scene().find("Zone")->getComponent<Collider>()));
    const Rgb pinColour =
        Rgb::of(PhysicsDebugView::colourOf(*engine->scene().find("Pin")->getComponent<Collider>()));
    EXPECT_FALSE(floorColour.near(triggerColour, 40));
    EXPECT_FALSE(floorColour.near(pinColour, 40));

    EXPECT_TRUE(lineNear(2.0f, -1.5f, floorColour)) << "the floor's lower edge";
    EXPECT_TRUE(lineNear(-4.0f, 3.0f, triggerColour)) << "the trigger's rim";
    EXPECT_TRUE(lineNear(3.0f, 3.25f, pinColour)) << "the pin's top edge";
    EXPECT_FALSE(lineNear(2.0f, -1.5f, pinColour));
    EXPECT_FALSE(at(3.0f, 3.0f).near(Rgb::of(kBackground), 5)) << "lightly filled inside";
    EXPECT_TRUE(at(0.0f, 6.0f).near(Rgb::of(kBackground), 0)) << "nothing where nothing is";
    // The drop rests on the floor: a red touch point under it, at (0, -0.5).
    const Rgb touch = at(0.0f, -0.5f);
    EXPECT_GT(touch.r, 180) << touch;
    EXPECT_LT(touch.g, 120) << touch;
}
}  // namespace
