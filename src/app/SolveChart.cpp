#include "app/SolveChart.hpp"

#include <algorithm>
#include <stdexcept>

#include "art/Palette.hpp"
#include "engine/render/OffscreenPicture.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/ScreenCapture.hpp"

namespace {
constexpr float kLeft = 130.0f, kRight = 1290.0f, kTop = 140.0f, kBottom = 640.0f;
constexpr int kMostActions = 4;

TextStyle style(float size, Color color, TextAlign align = TextAlign::Center, bool display = false) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.align = align;
    s.display = display;
    s.bold = display;
    return s;
}

float yOfShare(double share) {
    return kBottom - static_cast<float>(share) * (kBottom - kTop);
}

void drawAxes(Painter& p) {
    p.fillRoundedRect({kLeft - 20, kTop - 20, kRight - kLeft + 40, kBottom - kTop + 40}, 24, Palette::Cream);
    for (int i = 0; i <= 4; ++i) {
        const float y = yOfShare(i * 0.25);
        p.line({kLeft, y}, {kRight, y}, i == 1 ? 4.0f : 2.0f,
               i == 1 ? Palette::ButtonDanger : Palette::CardEdge);
        p.drawText(std::to_string(i * 25) + " %", RectF{0, y - 20, kLeft - 30, 40},
                   style(26, Palette::InkSoft, TextAlign::Right));
        const int actions = i;
        p.drawText(std::to_string(actions),
                   RectF{kRight + 30, kBottom - actions * (kBottom - kTop) / kMostActions - 20, 60, 40},
                   style(26, Palette::GoldDark, TextAlign::Left));
    }
}

void drawLegend(Painter& p) {
    p.drawText("How hard each level is", RectF{0, 18, SolveChart::kWidth, 70},
               style(52, Palette::Ink, TextAlign::Center, true));
    p.fillRoundedRect({150, 88, 34, 34}, 8, Palette::ButtonPrimary);
    p.fillRoundedRect({190, 88, 34, 34}, 8, Palette::ButtonWarm);
    p.drawText("plans that win (left; orange: over 25 %)", RectF{234, 85, 560, 40},
               style(26, Palette::Ink, TextAlign::Left));
    p.fillCircle({840, 105}, 18, Palette::Gold);
    p.drawText("actions of the shortest win (right)", RectF{868, 85, 480, 40},
               style(26, Palette::Ink, TextAlign::Left));
}
}  // namespace

bool SolveChart::writePng(const std::vector<Bar>& bars, const std::filesystem::path& file,
                          std::string& error) {
    auto paint = [&bars](Painter& p) {
        p.fillGradientRect({0, 0, kWidth, kHeight}, Palette::SkyTop, Palette::SkyBottom);
        drawLegend(p);
        drawAxes(p);
        const float slot = (kRight - kLeft) / static_cast<float>(std::max<size_t>(1, bars.size()));
        std::vector<Vec2> curve;
        for (size_t i = 0; i < bars.size(); ++i) {
            const Bar& b = bars[i];
            const float x = kLeft + slot * (static_cast<float>(i) + 0.5f);
            const float top = yOfShare(std::clamp(b.shareWon, 0.0, 1.0));
            const Color colour = b.shareWon > 0.25 ? Palette::ButtonWarm : Palette::ButtonPrimary;
            const float height = std::max(8.0f, kBottom - top);
            p.fillRoundedRect({x - slot * 0.32f, kBottom - height, slot * 0.64f, height}, 4, colour);
            if (b.shortestWinActions <= 0)
                p.drawText("no win", RectF{x - slot / 2, kBottom - 60, slot, 40},
                           style(24, Palette::ButtonDanger, TextAlign::Center, true));
            p.drawText(std::to_string(b.level), RectF{x - slot / 2, kBottom + 24, slot, 40},
                       style(30, Palette::Ink));
            if (b.shortestWinActions > 0)
                curve.push_back(
                    {x, kBottom - static_cast<float>(std::min(b.shortestWinActions, kMostActions)) *
                                      (kBottom - kTop) / kMostActions});
        }
        if (curve.size() > 1) p.polyline(curve, 6.0f, Palette::GoldDark);
        size_t k = 0;
        for (const Bar& b : bars) {
            if (b.shortestWinActions <= 0) continue;
            p.fillCircle(curve[k], 22, Palette::Gold);
            p.strokeCircle(curve[k], 22, 4, Palette::GoldDark);
            p.drawText(std::to_string(b.shortestWinActions), RectF{curve[k].x - 22, curve[k].y - 22, 44, 44},
                       style(28, Palette::Ink, TextAlign::Center, true));
            ++k;
        }
        p.drawText("level", RectF{0, kBottom + 66, kWidth, 40}, style(28, Palette::InkSoft));
    };
    try {
        SurfacePtr picture =
            OffscreenPicture::draw(kWidth, kHeight, Palette::SkyBottom, paint, [](Painter& p) {
                p.fillRect({0, 0, kWidth, kHeight}, Palette::White);
            });
        return ScreenCapture::savePNG(picture.get(), file.string(), &error);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
}
