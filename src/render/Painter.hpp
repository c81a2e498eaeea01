#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Vec2.hpp"
#include "render/Affine2.hpp"
#include "render/Color.hpp"
#include "render/RectF.hpp"

struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Texture;
class Camera;
class PixelImage;
class PixelImageRenderer;
class TextCache;
class PictureCache;

enum class GradientDirection { Vertical, Horizontal };  // top to bottom, left to right
enum class LineCap { Butt, Round };
enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

// How a piece of text looks. Sizes are pixels of the reference canvas.
struct TextStyle {
    float size = 48.0f;
    bool bold = false;
    bool display = false;  // a heading: the rounded display face (Painter::kDisplayFont)
    Color color = Colors::Text;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    float outline = 0.0f;  // thickness of a contour around the glyphs; 0 = none
    Color outlineColor = Colors::Text;
    Vec2 shadowOffset{0.0f, 0.0f};  // a drop shadow under the text; (0, 0) = none
    Color shadowColor = Colors::Shadow;
    float wrapWidth = 0.0f;  // wrap lines longer than this; 0 = one line
};

// One vertex of raw geometry: position in the current coordinates, colour, texture coordinate.
struct PaintVertex {
    Vec2 position;
    Color color;
    Vec2 uv{0.0f, 0.0f};
};

// The drawing API of the game, over an SDL renderer and its geometry rendering. Everything is
// tessellated into triangles with a soft one-pixel fringe, so edges are smooth at any window
// size. Coordinates are pixels of the 1080 x 1920 reference canvas (origin top left, y down),
// mapped through the current transform; the renderer's logical size letterboxes the canvas into
// any window or off-screen surface.
//
// State stacks (clip, tint, transform) are reset by beginFrame(); every push needs its pop.
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }

    // Starts a frame: sends what is batched, resets the state stacks and sizes the fringe to one device
    // pixel.
    void beginFrame();
    // The whole target, whatever the clip.
    void clear(Color color);

    // Batching: while a batch is open (BatchScope), the triangles of consecutive shapes that use
    // the same texture (or none) are gathered and sent to the renderer in one call when something
    // else must be drawn (a texture copy, a picture, opaque geometry), when the clip changes, at
    // flush() and when the batch closes. Triangles keep their order, so what is drawn is the same
    // as shape by shape. Without a batch every shape is sent at once (tests read pixels straight
    // after drawing).
    void flush();
    class BatchScope {
      public:
        explicit BatchScope(Painter& p) : p_(p), was_(p.batching_) { p_.batching_ = true; }
        ~BatchScope() {
            p_.flush();
            p_.batching_ = was_;
        }
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

      private:
        Painter& p_;
        bool was_;
    };
    // Draw calls this painter has sent to the renderer since it was made (geometry, texture
    // copies and the copies of pictures): the cost a graphics driver pays per frame.
    uint64_t drawCalls() const;

    // Rectangles.
    void fillRect(const RectF& r, Color color);
    void strokeRect(const RectF& r, float thickness, Color color);
    void fillRoundedRect(const RectF& r, float radius, Color color);
    void strokeRoundedRect(const RectF& r, float radius, float thickness, Color color);
    void fillGradientRect(const RectF& r, Color from, Color to,
                          GradientDirection dir = GradientDirection::Vertical);
    void fillGradientRoundedRect(const RectF& r, float radius, Color from, Color to,
                                 GradientDirection dir = GradientDirection::Vertical);

    // Round shapes. Segment counts follow the size on screen.
    void fillCircle(Vec2 center, float radius, Color color);
    void strokeCircle(Vec2 center, float radius, float thickness, Color color);  // a ring centred on radius
    void fillRadialGradientCircle(Vec2 center, float radius, Color inner, Color outer);
    void fillEllipse(Vec2 center, Vec2 radii, Color color, float rotationDegrees = 0.0f);
    // A pie slice from `startDegrees` sweeping `sweepDegrees` (clockwise on screen when positive).
    void fillPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color color);

    // Polygons: convex, or star-shaped around their centroid.
    void fillPolygon(std::span<const Vec2> points, Color color);
    void strokePolygon(std::span<const Vec2> points, float thickness, Color color);
    void fillTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Color color);
    // A list of triangles (three points each), without edge smoothing: for meshes that tile.
    void fillTriangles(std::span<const Vec2> points, Color color);
    // Raw geometry: indexed triangles, optionally textured.
    void drawGeometry(std::span<const PaintVertex> vertices, std::span<const int> indices,
                      SDL_Texture* texture = nullptr);
    // Opaque untextured geometry, written without blending: software targets then fill the
    // triangles directly, which is many times faster for large batches (crowds of drops). Later
    // triangles cover earlier ones. Under a translucent tint it is blended like drawGeometry.
    void drawSolidGeometry(std::span<const PaintVertex> vertices, std::span<const int> indices);

    // Thick lines.
    void line(Vec2 from, Vec2 to, float thickness, Color color, LineCap cap = LineCap::Round);
    void polyline(std::span<const Vec2> points, float thickness, Color color, bool closed = false,
                  LineCap cap = LineCap::Round);

    // A star of `points` tips (5: rating stars); innerRatio is the inner radius over the outer.
    void fillStar(Vec2 center, float outerRadius, Color color, float innerRatio = 0.48f, int points = 5,
                  float rotationDegrees = 0.0f);
    void strokeStar(Vec2 center, float outerRadius, float thickness, Color color, float innerRatio = 0.48f,
                    int points = 5, float rotationDegrees = 0.0f);

    // Soft shapes: the edge fades out over `feather` pixels (glows, blurred shadows).
    void fillSoftCircle(Vec2 center, float radius, float feather, Color color);
    void fillSoftRoundedRect(const RectF& r, float radius, float feather, Color color);
    // A blurred shadow of a rounded rectangle, offset down-right by `offset`.
    void dropShadow(const RectF& r, float radius, float blur = 24.0f, Vec2 offset = {0.0f, 12.0f},
                    Color color = Colors::Shadow);

    // What a low graphics quality leaves out (QualitySettings, set by the scene renderer each
    // frame): with soft shadows off dropShadow draws nothing; with gradients off the linear
    // gradients are filled with their middle colour.
    void setSoftShadows(bool soft) { softShadows_ = soft; }
    bool softShadows() const { return softShadows_; }
    void setGradients(bool gradients) { gradients_ = gradients; }
    bool gradients() const { return gradients_; }

    // Text, drawn with the DejaVu fonts (headings with the display face). The box form aligns the text inside
    // `box`; the point form aligns it around `anchor` (e.g. Center/Middle centres it on the point).
    void drawText(std::string_view text, const RectF& box, const TextStyle& style);
    void drawText(std::string_view text, Vec2 anchor, const TextStyle& style);
    // The text's size in the current coordinates (0 x 0 under a transform that squashes it flat).
    Vec2 measureText(std::string_view text, const TextStyle& style);
    // Fonts were found and opened (false: text is measured approximately and not drawn).
    bool textAvailable() const;
    // The text cache: how many rendered texts it holds, whether it holds this one, how many it keeps.
    size_t cachedTextCount() const;
    bool hasCachedText(std::string_view text, const TextStyle& style) const;
    void setTextCacheCapacity(size_t entries);

    // Textures (e.g. pictures made by game code), stretched over `dst`, tinted.
    void drawTexture(SDL_Texture* texture, const RectF& dst, Color tint = Colors::White);
    // A picture file (PNG) fitted into `box` with its aspect kept and centred; the rectangle it
    // took, or an empty one when the file cannot be read (loaded once, again when it changes).
    RectF drawPicture(const std::string& file, const RectF& box, Color tint = Colors::White);
    // A picture painted on the CPU, stretched over `dst` with bilinear filtering, under the tint.
    // Its row 0 is at the top of the screen whatever flips the transform makes (world drawing
    // turns y up); only the transform's scale and translation count. `dst` is rounded to whole
    // canvas pixels so that every renderer puts the picture at the same place. Runs of fully
    // transparent rows and columns are not drawn, which keeps a sparse picture cheap on a
    // software renderer.
    void drawImage(const PixelImage& image, const RectF& dst);
    // Forgets the textures behind pictures (the renderer lost them); they are made again.
    void dropImageTextures();

    // Clipping, in canvas pixels (not affected by the transform); nested clips intersect.
    void pushClip(const RectF& r);
    void popClip();
    // The current clip; the whole canvas when none was pushed.
    RectF clip() const;

    // A tint multiplied into every colour (alpha for fading, grey for dimming); nested tints
    // multiply.
    void pushTint(Color tint);
    void popTint();
    // A tint that only fades, by `alpha`.
    void pushAlpha(float alpha) { pushTint({1.0f, 1.0f, 1.0f, alpha}); }
    void popAlpha() { popTint(); }
    Color tint() const { return tints_.back(); }

    // Transforms: pushTransform composes `t` after the current one (t is applied first).
    void pushTransform(const Affine2& t);
    void popTransform();
    const Affine2& transform() const { return transforms_.back(); }
    // The map from world units (y up) to canvas pixels for a camera, and its push shortcut.
    static Affine2 worldToCanvas(const Camera& camera);
    void pushWorld(const Camera& camera) { pushTransform(worldToCanvas(camera)); }
    // How many canvas pixels one unit of the current coordinates spans.
    float pixelScale() const { return transform().uniformScale(); }

    // Scope guards for the stacks.
    class ClipScope {
      public:
        ClipScope(Painter& p, const RectF& r) : p_(p) { p_.pushClip(r); }
        ~ClipScope() { p_.popClip(); }
        ClipScope(const ClipScope&) = delete;
        ClipScope& operator=(const ClipScope&) = delete;

      private:
        Painter& p_;
    };
    class TintScope {
      public:
        TintScope(Painter& p, Color c) : p_(p) { p_.pushTint(c); }
        ~TintScope() { p_.popTint(); }
        TintScope(const TintScope&) = delete;
        TintScope& operator=(const TintScope&) = delete;

      private:
        Painter& p_;
    };
    class TransformScope {
      public:
        TransformScope(Painter& p, const Affine2& t) : p_(p) { p_.pushTransform(t); }
        ~TransformScope() { p_.popTransform(); }
        TransformScope(const TransformScope&) = delete;
        TransformScope& operator=(const TransformScope&) = delete;

      private:
        Painter& p_;
    };

    static constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Headings: Comfortaa Bold from Debian's fonts-comfortaa, rounded and friendly; DejaVu Sans
    // Bold stands in when it is not installed.
    static constexpr const char* kDisplayFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    // The file headings are drawn with now.
    const std::string& displayFontPath() const;

  private:
    // Fills a closed outline already in canvas pixels, fanned from its centroid, with a fringe of
    // `feather` pixels fading to transparent. Colours are per point (a gradient) or one for all.
    // `centerColor` overrides the colour of the fan's centre (radial gradients).
    void fillOutline(std::span<const Vec2> pixels, std::span<const Color> colors, float feather,
                     const Color* centerColor);
    void fillFeathered(const std::function<std::vector<Vec2>(float)>& outline, float featherPixels,
                       Color color);
    // Strokes a path already in canvas pixels with smoothed edges.
    void strokeOutline(std::span<const Vec2> pixels, float thickness, Color color, bool closed, LineCap cap);
    std::vector<Vec2> toCanvas(std::span<const Vec2> points) const;
    std::vector<Color> gradientColors(std::span<const Vec2> points, const RectF& r, Color from, Color to,
                                      GradientDirection dir) const;
    Color tinted(Color c) const { return c * tints_.back(); }
    int segmentsFor(float radiusPixels) const;
    void applyClip();
    void submit(const std::vector<PaintVertex>& canvasVertices, const std::vector<int>& indices,
                SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<PixelImageRenderer> images_;
    std::vector<RectF> clips_;
    std::vector<Color> tints_;
    std::vector<Affine2> transforms_;
    float aaFeather_ = 1.0f;  // width of the smoothing fringe, in canvas pixels
    bool softShadows_ = true;
    bool gradients_ = true;
    std::vector<SDL_Vertex> solidScratch_;
    // The batch being gathered: vertices in canvas pixels, indices into them, one texture.
    bool batching_ = false;
    std::vector<SDL_Vertex> pendingVertices_;
    std::vector<int> pendingIndices_;
    SDL_Texture* pendingTexture_ = nullptr;
    uint64_t drawCalls_ = 0;
};
