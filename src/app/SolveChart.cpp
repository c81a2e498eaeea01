/*
 * Turns a list of level bars into one PNG, and can rebuild that list from the solve summaries kept
 * in the levels folder. A layout is worked out first from the number of bars and the longest
 * shortest win, and the helpers place everything by it and by a few fixed margins. Painting runs
 * from back to front: background, legend, axes, world dividers, bars, curve and badges, so later
 * shapes cover earlier ones. Bars are drawn in the order given; nothing here sorts them except the
 * reading of the summaries.
 */
#include "app/SolveChart.hpp"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "art/Palette.hpp"
#include "engine/FileText.hpp"
#include "level/LevelSceneName.hpp"
#include "level/LevelWorld.hpp"
#include "render/OffscreenPicture.hpp"
#include "render/Painter.hpp"
#include "render/ScreenCapture.hpp"

namespace {
// The plot lies between y = 140 and y = 640. Since y grows downwards, both scales subtract from
// kBottom to go up.
constexpr float kLeft = 130.0f, kTop = 140.0f, kBottom = 640.0f;
constexpr float kSlot = 40.0f;  // the room of a level once there are too many for the least width

// The chart's layout for a set of bars: wide enough for each level's badge, its right scale a step
// above the longest shortest win (so that its badges stay inside the frame).
struct Layout {
    int width = SolveChart::kWidth;
    float right = SolveChart::kWidth - 110.0f;
    // Starting at 4 keeps a usable scale when wins are short or absent, and keeps rowOf from
    // dividing by zero.
    int mostActions = 4;
    // With mostActions = 4 one action is worth 125 pixels: 0 actions sit at y = 640, 2 at y = 390.
    float rowOf(int actions) const {
        return kBottom - static_cast<float>(actions) * (kBottom - kTop) / mostActions;
    }
};

Layout layoutOf(const std::vector<SolveChart::Bar>& bars) {
    Layout l;
    // Margins of 130 and 110 plus 40 per bar reach the least width at 29 bars; 30 bars give 1440
    // pixels.
    l.width = std::max(SolveChart::kWidth,
                       static_cast<int>(kLeft + 110.0f + kSlot * static_cast<float>(bars.size())));
    l.right = static_cast<float>(l.width) - 110.0f;
    for (const SolveChart::Bar& b : bars) l.mostActions = std::max(l.mostActions, b.shortestWinActions + 1);
    return l;
}

TextStyle style(float size, Color color, TextAlign align = TextAlign::Center, bool display = false) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.align = align;
    s.display = display;
    s.bold = display;
    return s;
}

// Expects a share from 0 to 1: 0 lands on y = 640, 0.25 on 515 and 1 on 140. Other values would
// leave the frame, so writePng clamps first.
float yOfShare(double share) {
    return kBottom - static_cast<float>(share) * (kBottom - kTop);
}

void drawAxes(Painter& p, const Layout& l) {
    p.fillRoundedRect({kLeft - 20, kTop - 20, l.right - kLeft + 40, kBottom - kTop + 40}, 24, Palette::Cream);
    // The line at i = 1 is the 25 % mark, set apart because bars change colour above that same
    // share.
    for (int i = 0; i <= 4; ++i) {
        const float y = yOfShare(i * 0.25);
        p.line({kLeft, y}, {l.right, y}, i == 1 ? 4.0f : 2.0f,
               i == 1 ? Palette::ButtonDanger : Palette::CardEdge);
        p.drawText(std::to_string(i * 25) + " %", RectF{0, y - 20, kLeft - 30, 40},
                   style(26, Palette::InkSoft, TextAlign::Right));
    }
    for (int actions = 0; actions <= l.mostActions; ++actions)
        p.drawText(std::to_string(actions), RectF{l.right + 30, l.rowOf(actions) - 20, 60, 40},
                   style(26, Palette::GoldDark, TextAlign::Left));
}

// A thin line between the worlds, each named over its first level.
void drawWorlds(Painter& p, const std::vector<SolveChart::Bar>& bars, float slot, float right) {
    // A world starts where a bar's world differs from that of the bar before it, so the bars must
    // come grouped by world; a world split in two would be titled twice.
    for (size_t i = 0; i < bars.size(); ++i) {
        const int world = LevelWorld::of(bars[i].level);
        if (i > 0 && world == LevelWorld::of(bars[i - 1].level)) continue;
        const float x = kLeft + slot * static_cast<float>(i);
        if (i > 0) p.line({x, kTop - 20}, {x, kBottom + 20}, 3.0f, Palette::CardEdge);
        p.drawText(LevelWorld::title(world), RectF{x + 8, kTop - 14, std::min(15 * slot, right - x - 16), 34},
                   style(24, Palette::InkSoft, TextAlign::Left, true));
    }
}

// Placed against the least width, not the layout's, so on a wider picture the legend stays over
// the left 1400 pixels.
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
    const Layout l = layoutOf(bars);
    auto paint = [&bars, &l](Painter& p) {
        p.fillGradientRect({0, 0, static_cast<float>(l.width), kHeight}, Palette::SkyTop, Palette::SkyBottom);
        drawLegend(p);
        drawAxes(p, l);
        // The max keeps an empty list from dividing by zero. Ten bars at the least width get 1160
        // / 10 = 116 pixels each; in a widened picture a slot is 40.
        const float slot = (l.right - kLeft) / static_cast<float>(std::max<size_t>(1, bars.size()));
        // A slot of 40 pixels gives a radius of 18, so neighbouring badges do not touch; wide
        // slots stop at 22.
        const float badge = std::min(22.0f, slot * 0.45f);
        drawWorlds(p, bars, slot, l.right);
        std::vector<Vec2> curve;
        for (size_t i = 0; i < bars.size(); ++i) {
            const Bar& b = bars[i];
            const float x = kLeft + slot * (static_cast<float>(i) + 0.5f);
            const float top = yOfShare(std::clamp(b.shareWon, 0.0, 1.0));
            const Color colour = b.shareWon > 0.25 ? Palette::ButtonWarm : Palette::ButtonPrimary;
            // A share of 0 would have no height, so a stub of 8 pixels still marks the level.
            const float height = std::max(8.0f, kBottom - top);
            p.fillRoundedRect({x - slot * 0.32f, kBottom - height, slot * 0.64f, height}, 4, colour);
            if (b.shortestWinActions <= 0)
                p.drawText("no win", RectF{x - slot / 2, kBottom - 60, slot, 40},
                           style(24, Palette::ButtonDanger, TextAlign::Center, true));
            p.drawText(std::to_string(b.level), RectF{x - slot / 2, kBottom + 24, slot, 40},
                       style(std::min(30.0f, slot * 0.6f), Palette::Ink));
            // A level with no win adds no point: the curve runs straight past it and can be
            // shorter than bars.
            if (b.shortestWinActions > 0) curve.push_back({x, l.rowOf(b.shortestWinActions)});
        }
        if (curve.size() > 1) p.polyline(curve, 6.0f, Palette::GoldDark);
        // k counts points of the curve while b walks all the bars, so this loop must skip exactly
        // the levels that added no point. With wins of 1, none and 3 actions, the third bar reads
        // curve[1].
        size_t k = 0;
        for (const Bar& b : bars) {
            if (b.shortestWinActions <= 0) continue;
            p.fillCircle(curve[k], badge, Palette::Gold);
            p.strokeCircle(curve[k], badge, 4, Palette::GoldDark);
            p.drawText(std::to_string(b.shortestWinActions),
                       RectF{curve[k].x - badge, curve[k].y - badge, badge * 2, badge * 2},
                       style(badge * 1.27f, Palette::Ink, TextAlign::Center, true));
            ++k;
        }
        p.drawText("level", RectF{0, kBottom + 66, static_cast<float>(l.width), 40},
                   style(28, Palette::InkSoft));
    };
    try {
        SurfacePtr picture =
            OffscreenPicture::draw(l.width, kHeight, Palette::SkyBottom, paint, [&l](Painter& p) {
                p.fillRect({0, 0, static_cast<float>(l.width), kHeight}, Palette::White);
            });
        return ScreenCapture::savePNG(picture.get(), file.string(), &error);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
}

std::optional<std::vector<SolveChart::Bar>> SolveChart::fromSummaries(const std::filesystem::path& levelsDir,
                                                                      std::string& error) {
    constexpr std::string_view kSuffix = ".solve.json";
    constexpr size_t kMaxSummaryBytes = 16 * 1024 * 1024;
    // Keyed by number, so Level10 follows Level9 whatever order the folder is read in.
    std::map<int, Bar> bars;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(levelsDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) continue;
        const std::string level = name.substr(0, name.size() - kSuffix.size());
        if (!LevelSceneName::isLevelName(level)) continue;
        const std::optional<std::string> text = FileText::read(entry.path(), kMaxSummaryBytes, error);
        // Bad JSON gives a discarded value here, not an exception, so one test covers unreadable,
        // malformed and incomplete summaries. is_object() has to be tested before value(), which
        // throws on other types.
        const nlohmann::json summary = nlohmann::json::parse(text.value_or(""), nullptr, false);
        if (!text || !summary.is_object() || !summary.value("shareWon", nlohmann::json()).is_number()) {
            error = entry.path().string() + ": " + (text ? "not a solve summary" : error);
            return std::nullopt;
        }
        // A shortestWin that is null or missing, or whose action count is no integer, becomes 0,
        // the mark for no win.
        const nlohmann::json win = summary.value("shortestWin", nlohmann::json());
        const int n = LevelSceneName::number(level);
        bars[n] = {n, summary["shareWon"].get<double>(),
                   win.is_object() && win.value("actions", nlohmann::json()).is_number_integer()
                       ? win["actions"].get<int>()
                       : 0};
    }
    // A folder that cannot be opened gives an empty loop, which without this test would look like
    // a folder with no summaries.
    if (ec) {
        error = levelsDir.string() + ": " + ec.message();
        return std::nullopt;
    }
    std::vector<Bar> out;
    for (const auto& [n, bar] : bars) out.push_back(bar);
    return out;
}
