// Pictures painted on the CPU and shown through Painter::drawImage on the software renderer: the
// magnified picture must match plain bilinear filtering over the backdrop everywhere, across the
// bands and runs it is drawn in, with or without a see-through tint, at any scale, when it
// reaches past the canvas and on a target smaller than the canvas. (The window's renderer is
// compared with this one in LiquidRendererWindowTest.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/OffscreenRenderer.hpp"
#include "render/Painter.hpp"
#include "render/PixelImage.hpp"
#include "render/RenderTestSupport.hpp"

namespace {
const Color kBackdrop = Color::hex(0x204060);

// Two blobs with a gap of clear rows between them, one opaque with a soft edge and one
// see-through, and a lone opaque pixel row: several bands, solid and blended runs.
void paint(PixelImage& image) {
    image.resize(40, 36);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const float d1 = std::hypot(static_cast<float>(x) - 12.0f, static_cast<float>(y) - 10.0f);
            const float d2 = std::hypot(static_cast<float>(x) - 26.0f, static_cast<float>(y) - 26.0f);
            Color c = Color::hex(0xFF8020).withAlpha(std::clamp(8.0f - d1, 0.0f, 1.0f));
            if (d2 < 7.0f) c = Color::hex(0x40E0A0).withAlpha(0.5f + 0.02f * static_cast<float>(x));
            if (y == 33 && x > 4 && x < 30) c = Color::hex(0xF0F0F0);
            // Clear pixels carry their neighbours' colour, as PixelImage asks.
            image.row(y)[x] = PixelImage::pack(c.a > 0.0f ? c : Color::hex(0xFF8020).withAlpha(0.0f));
        }
    image.changed();
}

// Plain bilinear filtering of straight-alpha pixels at the centres of target pixels (`scale`
// target pixels a canvas pixel), clamped at the edge, blended over the backdrop.
Rgb expected(const PixelImage& image, const RectF& box, int px, int py, float tintAlpha, float scale) {
    auto channel = [&](int x, int y, int shift) {
        x = std::clamp(x, 0, image.width() - 1);
        y = std::clamp(y, 0, image.height() - 1);
        return static_cast<float>((image.row(y)[x] >> shift) & 0xFF) / 255.0f;
    };
    const float u =
        ((static_cast<float>(px) + 0.5f) / scale - box.x) * static_cast<float>(image.width()) / box.w - 0.5f;
    const float v =
        ((static_cast<float>(py) + 0.5f) / scale - box.y) * static_cast<float>(image.height()) / box.h - 0.5f;
    const int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
    const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
    auto sample = [&](int shift) {
        const float top = channel(x0, y0, shift) * (1 - fx) + channel(x0 + 1, y0, shift) * fx;
        const float bottom = channel(x0, y0 + 1, shift) * (1 - fx) + channel(x0 + 1, y0 + 1, shift) * fx;
        return top * (1 - fy) + bottom * fy;
    };
    const float a = sample(24) * tintAlpha;
    auto over = [&](int shift, float back) { return Color::toByte(sample(shift) * a + back * (1 - a)); };
    return {over(16, kBackdrop.r), over(8, kBackdrop.g), over(0, kBackdrop.b)};
}
}  // namespace

TEST(PixelImageTest, ThePictureMatchesPlainBilinearFilteringEverywhere) {
    struct Case {
        const char* what;
        RectF box;
        float alpha;
        int targetWidth;  // of the software renderer's target; the canvas is 1080 wide
    };
    const Case cases[] = {
        {"four times", {100, 200, 160, 144}, 1.0f, 1080},
        {"under a see-through tint", {100, 200, 160, 144}, 0.6f, 1080},
        {"two and a half times", {300, 500, 100, 90}, 1.0f, 1080},
        {"reaching past the canvas", {-40, 1850, 160, 144}, 1.0f, 1080},
        {"on a target half the canvas's size", {100, 200, 160, 144}, 1.0f, 540},
    };
    PixelImage image;
    paint(image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OffscreenRenderer out(c.targetWidth, c.targetWidth * 16 / 9);
        Painter& painter = out.painter();
        painter.beginFrame();
        painter.clear(kBackdrop);
        painter.pushAlpha(c.alpha);
        painter.drawImage(image, c.box);
        painter.popAlpha();
        SurfacePtr frame = out.captureRGB();
        const float scale = static_cast<float>(c.targetWidth) / 1080.0f;
        const RectF canvasPart = c.box.intersection({0, 0, 1080, 1920});
        const RectF seen{canvasPart.x * scale, canvasPart.y * scale, canvasPart.w * scale,
                         canvasPart.h * scale};
        int worst = 0, wx = 0, wy = 0;
        for (int y = static_cast<int>(seen.y); y < static_cast<int>(seen.bottom()); ++y)
            for (int x = static_cast<int>(seen.x); x < static_cast<int>(seen.right()); ++x) {
                const Rgb got = pixelAt(frame.get(), x, y),
                          want = expected(image, c.box, x, y, c.alpha, scale);
                const int error =
                    std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
                if (error > worst) {
                    worst = error;
                    wx = x;
                    wy = y;
                }
            }
        EXPECT_LE(worst, 4) << "worst at " << wx << ", " << wy;
        // Nothing around the picture is touched.
        EXPECT_TRUE(pixelAt(frame.get(), static_cast<int>(seen.right()) + 2, static_cast<int>(seen.y) + 5)
                        .near(Rgb::of(kBackdrop), 0));
    }
}
