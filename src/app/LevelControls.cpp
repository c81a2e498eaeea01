/*
 * Turns the objects of a level file into a list of controls, each with the few straight drags or
 * taps worth trying on it. `fromFile` adds pins and tapped objects while it walks the file, but
 * holds back crates and rotating pins, whose gestures depend on all the walls and all the heads. A
 * gesture is then known by two indices, its control and its place within that control. `describe`
 * turns such a pair into text, and `match` finds the pair that best fits a recorded drag.
 */
#include "app/LevelControls.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/FileText.hpp"
#include "scenes/GameLevelTemplates.hpp"
#include "scenes/LevelFile.hpp"

namespace {
// A pin moves a step of 0.15 a frame at the default pin speed; a drag leads it by that much.
constexpr float kPinStep = 0.15f;
// A sideways pin follows at most 3 units a second: the drag stays below that.
constexpr float kSidewaysStep = 0.04f;
// A finger that ends the drag a step past the max spot pulls the pin fully out.
constexpr int kSettleFrames = 5;
// A rotating pin turns while the finger is off to one side: a short and a long swipe.
constexpr int kShortSwipeFrames = 30;
constexpr int kLongSwipeFrames = 90;
constexpr float kSwipeLength = 2.0f;
// Crates: the coarse grid of places they are dragged to, and how many of them.
constexpr float kGridLeft = -4.2f, kGridStep = 1.4f;
// Columns run from -4.2 to 4.2, and the rows below from -7.2 to 6.8.
constexpr int kGridColumns = 7;
constexpr float kGridBottom = -7.2f, kGridRowStep = 2.0f;
constexpr int kGridRows = 8;
constexpr size_t kCrateTargets = 8;
// A recorded drag belongs to a control whose head lies this near its start.
constexpr float kReach = 0.7f;

// A missing key arrives here as null and gives the fallback, as does any array that does not have
// two entries.
Vec2 pointOf(const nlohmann::json& v, Vec2 fallback = {}) {
    if (!v.is_array() || v.size() != 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

std::string at(Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
    return text;
}

// Rounds up so that no frame moves more than `step`, then adds the settling frames: a distance of
// 1.0 at 0.15 a frame takes 7 + 5 = 12 frames.
int framesFor(float distance, float step) {
    return static_cast<int>(std::ceil(distance / step)) + kSettleFrames;
}

LevelControls::Gesture drag(std::string label, Vec2 from, Vec2 to, float step) {
    return {std::move(label), from, to, framesFor((to - from).length(), step)};
}

// A static box of the level (walls, ground) that a crate cannot be put into.
struct Box {
    Vec2 centre, half;
    float angle;
    // Turns the point back by the box's angle, so that a plain comparison along the box's own axes
    // will do. The margin widens the box on each side: with a half height of 0.5 and a margin of
    // 0.5, a point 0.9 above the centre is inside and one 1.1 above is not.
    bool holds(Vec2 p, Vec2 margin) const {
        const Vec2 d = p - centre;
        const float c = std::cos(-angle), s = std::sin(-angle);
        const Vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
        return std::fabs(local.x) < half.x + margin.x && std::fabs(local.y) < half.y + margin.y;
    }
};

std::vector<Vec2> crateTargets(Vec2 crate, Vec2 size, const std::vector<Box>& solid) {
    // Half the crate less 0.1, so a place where the crate would only graze a box still counts as
    // free.
    const Vec2 margin{size.x * 0.5f - 0.1f, size.y * 0.5f - 0.1f};
    auto free = [&](Vec2 p) {
        return std::none_of(solid.begin(), solid.end(), [&](const Box& b) { return b.holds(p, margin); });
    };
    std::vector<Vec2> out;
    // Places within 0.5 of the crate are left out, since such a drag would hardly move it.
    auto add = [&](Vec2 p) {
        if (out.size() < kCrateTargets && free(p) && (p - crate).length() > 0.5f) out.push_back(p);
    };
    // Straight down or up its own column first (where a crate is usually meant to go), then
    // along the floor.
    for (int row = 0; row < kGridRows; ++row) add({crate.x, kGridBottom + kGridRowStep * row});
    // The floor gets only what the crate's own column left of the 8 places.
    for (int column = 0; column < kGridColumns; ++column) add({kGridLeft + kGridStep * column, kGridBottom});
    return out;
}

// A swipe must not begin on something that can be grabbed, so this takes the first spot more than
// 1.2 away from every head. If none qualifies, the first spot is used all the same.
Vec2 swipeStart(const std::vector<Vec2>& heads) {
    for (Vec2 p :
         {Vec2{0.0f, -1.0f}, Vec2{0.0f, -4.0f}, Vec2{-3.0f, -1.0f}, Vec2{3.0f, -1.0f}, Vec2{0.0f, 6.0f}})
        if (std::all_of(heads.begin(), heads.end(), [p](Vec2 h) { return (h - p).length() > 1.2f; }))
            return p;
    return {0.0f, -1.0f};
}
}  // namespace

std::optional<LevelControls> LevelControls::fromFile(const std::filesystem::path& file, std::string& error) {
    const std::optional<LevelFile> levelFile = LevelFile::load(file, GameLevelTemplates::get(), error);
    if (!levelFile) return std::nullopt;
    std::string problem;
    // Read a second time as plain JSON, because the code below works on the raw objects. A failed
    // read becomes empty text, which does not parse, so both failures end in the one error below.
    const std::optional<std::string> text = FileText::read(file, LevelFile::kMaxFileBytes, problem);
    const nlohmann::json level = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (level.is_discarded()) {
        error = file.string() + ": cannot be read again";
        return std::nullopt;
    }
    LevelControls out;
    out.solverDepth_ = levelFile->solverDepth;
    std::vector<Box> solid;
    std::vector<Vec2> heads;
    std::vector<nlohmann::json> rotating, crates;
    for (const nlohmann::json& o : level["objects"]) {
        const std::string prefab = o.value("prefab", "");
        const Vec2 p = pointOf(o.value("position", nlohmann::json()));
        if (prefab == "Wall" || prefab == "Ground") {
            const Vec2 size = pointOf(o.value("size", nlohmann::json()));
            // The file gives full sizes and degrees; `Box` wants half sizes and radians.
            solid.push_back({p, size * 0.5f, o.value("rotation", 0.0f) * 3.14159265f / 180.0f});
            continue;
        }
        // Heads of every kind are gathered, not just pins, because `swipeStart` has to keep clear
        // of them all.
        if (prefab == "Pin" || prefab == "FallOutPin" || prefab == "SlidePin" || prefab == "ClickWood" ||
            prefab == "TapFruit" || prefab == "MovableBlock" || prefab == "RotatingPin")
            heads.push_back(p);
        if (prefab == "Pin") {
            const Vec2 max = pointOf(o.value("maxSpot", nlohmann::json()));
            // The unit direction of the pull, used to carry a drag a little past either end of the
            // pin's way.
            const Vec2 way = (max - p).normalized();
            const std::string type =
                o.value("DragAndMoveScript", nlohmann::json::object()).value("pinType", "Normal");
            Control pin{"pin at " + at(p), {}, -1};
            if (type == "MoveSideWays") {
                // At 60 frames a second, 0.04 a frame is 2.4 units a second, below the pin's limit
                // of 3.
                pin.gestures.push_back(drag("push across", p, max + way * 0.1f, kSidewaysStep));
            } else {
                // For a pin at (0, 2) with its max spot at (0, 4), the full pull ends at (0, 4.15)
                // and takes 15 + 5 = 20 frames; the halfway pull ends at (0, 3) and takes 12.
                pin.gestures.push_back(drag("pull fully", p, max + way * kPinStep, kPinStep));
                if (type == "Normal")
                    pin.gestures.push_back(drag("pull halfway", p, (p + max) * 0.5f, kPinStep));
            }
            // Has to be stored before the push back, whose last field is the index of this entry.
            // That field is -1 for controls that follow from no other.
            out.controls_.push_back(pin);
            if (type == "Normal")
                out.controls_.push_back({"pin at " + at(p),
                                         {drag("push back in", max, p - way * kPinStep, kPinStep)},
                                         static_cast<int>(out.controls_.size()) - 1});
        } else if (prefab == "FallOutPin") {
            const Vec2 max = pointOf(o.value("maxSpot", nlohmann::json()));
            const Vec2 way = (max - p).normalized();
            out.controls_.push_back(
                {"falling pin at " + at(p), {drag("pull out", p, max + way * kPinStep, kPinStep)}, -1});
        } else if (prefab == "SlidePin") {
            const Vec2 max = pointOf(o.value("maxSpot", nlohmann::json()));
            const float speed =
                o.value("DragMoveAndRemoveOnMax", nlohmann::json::object()).value("moveSpeed", 4.0f);
            // The drag stays at 0.8 of the pin's own speed: the default of 4 units a second gives
            // about 0.053 a frame. It ends 0.3 past the max spot.
            const Vec2 way = (max - p).normalized();
            out.controls_.push_back({"sliding pin at " + at(p),
                                     {drag("slide out", p, max + way * 0.3f, speed / 60.0f * 0.8f)},
                                     -1});
        } else if (prefab == "ClickWood" || prefab == "TapFruit") {
            const std::string what = prefab == "ClickWood" ? "wood at " : "fruit at ";
            // A tap is a gesture that starts and ends at the same point and lasts one frame.
            out.controls_.push_back({what + at(p), {{"tap", p, p, 1}}, -1});
        } else if (prefab == "RotatingPin") {
            rotating.push_back(o);
        } else if (prefab == "MovableBlock") {
            crates.push_back(o);
        }
    }
    // Crates wait until the whole file is read, since a wall listed after a crate can still block
    // one of its places.
    for (const nlohmann::json& o : crates) {
        const Vec2 p = pointOf(o.value("position", nlohmann::json()));
        Control crate{"crate at " + at(p), {}, -1};
        for (Vec2 target : crateTargets(p, pointOf(o.value("size", nlohmann::json()), {1.2f, 1.2f}), solid))
            crate.gestures.push_back(drag("drag to " + at(target), p, target, 0.1f));
        // A crate with no free place to go gives no control at all.
        if (!crate.gestures.empty()) out.controls_.push_back(crate);
    }
    const Vec2 start = swipeStart(heads);
    for (const nlohmann::json& o : rotating) {
        Control pin{"rotating pin at " + at(pointOf(o.value("position", nlohmann::json()))), {}, -1};
        // Four gestures in a fixed order: right short, right long, left short, left long. Every
        // rotating pin gets the same start point.
        for (float side : {1.0f, -1.0f})
            for (int frames : {kShortSwipeFrames, kLongSwipeFrames})
                pin.gestures.push_back({std::string(side > 0 ? "swipe right" : "swipe left") +
                                            (frames == kShortSwipeFrames ? ", short" : ", long"),
                                        start, start + Vec2{side * kSwipeLength, 0.0f}, frames});
        out.controls_.push_back(pin);
    }
    return out;
}

// Throws `std::out_of_range` for a bad index; a negative one becomes a huge number in the cast and
// is caught as well. The text reads like "tap: wood at (1.00, 2.00)".
std::string LevelControls::describe(int control, int gesture) const {
    const Control& c = controls_.at(static_cast<size_t>(control));
    return c.gestures.at(static_cast<size_t>(gesture)).label + ": " + c.name;
}

// Among the gestures that start within 0.7 of `from`, picks the one whose end is nearest to `to`;
// a tie goes to the earlier one. For a normal pin at (0, 0) with its max spot at (0, 2), a drag
// from (0, 0.1) to (0, 1.1) is 0.1 off the halfway pull and 1.05 off the full one, so halfway
// wins. The push back starts too far away to be considered.
std::optional<LevelControls::Use> LevelControls::match(Vec2 from, Vec2 to) const {
    std::optional<Use> best;
    float bestDistance = 1e9f;
    for (size_t c = 0; c < controls_.size(); ++c)
        for (size_t g = 0; g < controls_[c].gestures.size(); ++g) {
            const Gesture& gesture = controls_[c].gestures[g];
            if ((gesture.from - from).length() > kReach) continue;
            // A swipe is told by its way and length of time, not where it starts.
            const float d = (gesture.to - to).length();
            if (d < bestDistance) {
                bestDistance = d;
                best = Use{static_cast<int>(c), static_cast<int>(g)};
            }
        }
    // Empty when no gesture starts near enough.
    return best;
}
