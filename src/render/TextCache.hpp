#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/Vec2.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

// Fonts by size and weight, and the textures of rendered strings in a least-recently-used cache,
// so that the text of a screen is rasterised once and then only drawn. Texts are rendered white;
// the painter colours them through its vertex colours.
class TextCache {
  public:
    // Limits on what reaches the font rasteriser, whatever a game value says (docs/rendering.md):
    // longer texts are cut, sizes are clamped, and a text whose picture would exceed
    // kMaxSurfacePixels is not drawn at all.
    static constexpr size_t kMaxTextBytes = 16 * 1024;
    static constexpr int kMaxFontPixels = 1024;
    static constexpr int kMaxWrapPixels = 16384;
    static constexpr int kMaxOutlinePixels = 64;
    static constexpr long long kMaxSurfacePixels = 4096LL * 4096LL;

    // `text` cut to kMaxTextBytes, at a character boundary.
    static std::string_view limitedText(std::string_view text);
    // A pixel count from a game value within [low, high]; NaN lands on `low`.
    static int pixelsWithin(float value, int low, int high);

    struct Key {
        std::string text;
        int size = 0;
        bool bold = false;
        bool display = false;  // the headings' display face
        int outline = 0;
        int wrapWidth = 0;
        int align = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // The display face of headings falls back to the bold face when its file is missing.
    TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont,
              std::string displayFont = {});
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Fonts were found and opened; without them nothing is drawn and sizes are guessed.
    bool available() const { return available_; }
    // The file the display face comes from (the bold face's when the display font is missing).
    const std::string& displayFontPath() const { return displayPath_; }
    // The rendered texture of a text (null when it cannot be rendered, e.g. empty or no fonts).
    const Entry* get(const Key& key);
    // The size the text takes (a wrapped one is rendered to find it); without fonts, an estimate.
    Vec2 measure(const Key& key);

    size_t size() const { return lru_.size(); }
    bool contains(const Key& key) const { return index_.count(key) > 0; }
    // Drops the least recently used textures beyond `entries` at once.
    void setCapacity(size_t entries);

  private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    using Lru = std::list<std::pair<Key, Entry>>;

    TTF_Font* font(int size, const std::string& path, int outline);
    const std::string& pathOf(const Key& key) const;
    Entry render(const Key& key);
    void evictBeyond(size_t capacity);

    SDL_Renderer* renderer_;
    std::string regularPath_;
    std::string boldPath_;
    std::string displayPath_;
    bool ttfStarted_ = false;
    bool available_ = false;
    std::map<std::tuple<int, std::string, int>, TTF_Font*> fonts_;
    Lru lru_;
    std::unordered_map<Key, Lru::iterator, KeyHash> index_;
    size_t capacity_ = 256;
};
