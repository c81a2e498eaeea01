/*
 * Finds fixed bodies of a level that lie too deep in one another. of() reads and parses the file,
 * fixedBodies() turns each usable fixed object into a rotated rectangle, and each pair is then
 * compared once: intersection() cuts one rectangle by the other and areaOf() measures what is
 * left. Nothing is kept between calls.
 */
#include "app/StaticOverlaps.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/FileText.hpp"
#include "engine/Vec2.hpp"
#include "scenes/LevelFile.hpp"

namespace {
using Polygon = std::vector<Vec2>;

struct Body {
    std::string name;  // "Wall /objects/3"
    // The order matters: intersection() takes the left side of each edge as the inside.
    Polygon corners;   // counter-clockwise
    double area = 0.0;
};

// Positive when b points counter-clockwise from a. The floats are widened before multiplying, to
// lose less in the subtraction.
double cross(Vec2 a, Vec2 b) {
    return static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
}

// The shoelace sum; the modulo joins the last corner to the first. An empty polygon, which
// intersection() returns for bodies apart, gives 0.
double areaOf(const Polygon& p) {
    double twice = 0.0;
    for (size_t i = 0; i < p.size(); ++i) twice += cross(p[i], p[(i + 1) % p.size()]);
    return std::fabs(twice) * 0.5;
}

// The part of `subject` on the inner side of every edge of the convex, counter-clockwise `clip`.
Polygon intersection(Polygon subject, const Polygon& clip) {
    // Each pass cuts the remaining polygon by the line through one edge of `clip`.
    for (size_t i = 0; i < clip.size() && !subject.empty(); ++i) {
        const Vec2 a = clip[i], b = clip[(i + 1) % clip.size()];
        auto inside = [&](Vec2 p) { return cross(b - a, p - a) >= 0.0; };
        Polygon kept;
        for (size_t j = 0; j < subject.size(); ++j) {
            const Vec2 p = subject[j], q = subject[(j + 1) % subject.size()];
            if (inside(p)) kept.push_back(p);
            if (inside(p) != inside(q)) {
                // p and q lie on different sides, so the edge crosses the line at fraction t. With
                // the line along the x axis, p = (0, 1) and q = (0, -3) give t = 0.25 and the
                // point (0, 0).
                const double t = cross(b - a, a - p) / cross(b - a, q - p);
                kept.push_back(p + (q - p) * static_cast<float>(t));
            }
        }
        subject = std::move(kept);
    }
    return subject;
}

bool isFixed(const std::string& prefab) {
    return prefab == "Wall" || prefab == "Ground" || prefab == "BurnableWood" || prefab == "BreakableWood" ||
           prefab == "ClickWood" || prefab == "Bamboo";
}

std::vector<Body> fixedBodies(const nlohmann::json& level) {
    std::vector<Body> out;
    const nlohmann::json& objects = level["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
        const nlohmann::json& o = objects[i];
        const nlohmann::json size = o.value("size", nlohmann::json()),
                             at = o.value("position", nlohmann::json());
        if (!isFixed(o.value("prefab", "")) || !size.is_array() || size.size() != 2 || !at.is_array() ||
            at.size() != 2)
            continue;
        const Vec2 centre{at[0].get<float>(), at[1].get<float>()};
        const Vec2 half{size[0].get<float>() * 0.5f, size[1].get<float>() * 0.5f};
        const float turn = o.value("rotation", 0.0f) * 3.14159265f / 180.0f;
        const float c = std::cos(turn), s = std::sin(turn);
        Body body{o.value("prefab", "") + " /objects/" + std::to_string(i), {}, 0.0};
        for (Vec2 corner :
             {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}})
            body.corners.push_back(centre + Vec2{corner.x * c - corner.y * s, corner.x * s + corner.y * c});
        body.area = areaOf(body.corners);
        // of() divides by the smaller area, so a body without area must not get in.
        if (body.area > 0.0) out.push_back(std::move(body));
    }
    return out;
}
}  // namespace

std::vector<std::string> StaticOverlaps::of(const std::filesystem::path& levelFile) {
    std::string problem;
    const std::optional<std::string> text = FileText::read(levelFile, LevelFile::kMaxFileBytes, problem);
    // With exceptions off, a parse error gives a discarded value, which is no object and ends in
    // the empty list below.
    const nlohmann::json level = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!level.is_object() || !level.value("objects", nlohmann::json()).is_array()) return {};
    const std::vector<Body> bodies = fixedBodies(level);
    std::vector<std::string> out;
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            const double shared = areaOf(intersection(bodies[i].corners, bodies[j].corners));
            // A 4 x 1 wall and a 2 x 1 plank sharing an area of 0.5 give 0.5 / 2 = 0.25, which is
            // just enough to be reported.
            const double share = shared / std::min(bodies[i].area, bodies[j].area);
            if (share < kShareOfSmaller) continue;
            char line[200];
            std::snprintf(line, sizeof line, "%s and %s overlap: %.0f %% of the smaller lies in the other",
                          bodies[i].name.c_str(), bodies[j].name.c_str(), share * 100.0);
            out.emplace_back(line);
        }
    return out;
}
