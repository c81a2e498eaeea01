/*
 * Opens fonts on demand and turns strings into white textures, keeping the recently used ones.
 * get() answers from the index or calls render(), which takes its font from font(), and
 * evictBeyond() then trims the tail of the list. lru_ owns the textures, newest first, while
 * index_ maps keys to its nodes, so the two must change together. The renderer has to outlive the
 * cache, whose destructor still destroys textures.
 */
#include "render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

TextCache::TextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont,
                     std::string displayFont)
    : renderer_(renderer), regularPath_(std::move(regularFont)), boldPath_(std::move(boldFont)) {
    std::error_code ec;
    // The error_code overload reports a failed file check as false rather than throwing, which
    // leads to the bold face.
    displayPath_ =
        !displayFont.empty() && std::filesystem::is_regular_file(displayFont, ec) ? displayFont : boldPath_;
    // TTF_Init counts its callers, so every cache may start and stop it.
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        std::fprintf(stderr, "ferrowin: text is not available: %s\n", TTF_GetError());
        return;
    }
    // Opening one font at size 32 serves as the test. Since font() falls back to the bold file,
    // text can be available although the regular file is missing.
    available_ = font(32, regularPath_, 0) != nullptr;
    if (!available_)
        std::fprintf(stderr, "ferrowin: cannot open the font %s: %s\n", regularPath_.c_str(), TTF_GetError());
}

TextCache::~TextCache() {
    // Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
    evictBeyond(0);
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>{}(k.text);
    // The running hash feeds into each step, so equal values in different fields, such as bold and
    // display, lead to different results. Equality compares the whole key; a new Key field left
    // out here would cost collisions, not wrong matches.
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(k.size));
    mix(static_cast<size_t>(k.bold));
    mix(static_cast<size_t>(k.display));
    mix(static_cast<size_t>(k.outline));
    mix(static_cast<size_t>(k.wrapWidth));
    mix(static_cast<size_t>(k.align));
    return h;
}

const std::string& TextCache::pathOf(const Key& key) const {
    return key.display ? displayPath_ : key.bold ? boldPath_ : regularPath_;
}

TTF_Font* TextCache::font(int size, const std::string& path, int outline) {
    if (!ttfStarted_) return nullptr;
    auto key = std::make_tuple(size, path, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    // The result is stored under the path asked for, even when another file supplied the font.
    if (!f && path != boldPath_) f = TTF_OpenFont(boldPath_.c_str(), size);
    if (!f) f = TTF_OpenFont(regularPath_.c_str(), size);  // regular text beats no text
    // The outline is a setting of the opened font, which is why it belongs to the map key:
    // changing it on a shared font would alter other texts.
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A null is stored as well, so a font that failed to open is not looked for on disk again at
    // every draw.
    fonts_[key] = f;
    return f;
}

std::string_view TextCache::limitedText(std::string_view text) {
    if (text.size() <= kMaxTextBytes) return text;
    // text[end] is the first byte dropped. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut would split a character, so it moves back: a three-byte character starting at byte 16383
    // moves the cut from 16384 to 16383.
    size_t end = kMaxTextBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

int TextCache::pixelsWithin(float value, int low, int high) {
    // The negated test is also true for NaN, for which `value < low` would be false. Both limits
    // are checked before rounding, so lround never sees a value outside them.
    if (!(value >= static_cast<float>(low))) return low;
    if (value >= static_cast<float>(high)) return high;
    return static_cast<int>(std::lround(value));
}

TextCache::Entry TextCache::render(const Key& key) {
    Entry entry;
    TTF_Font* f = font(key.size, pathOf(key), key.outline);
    if (!f || key.text.empty()) return entry;
    // Size the picture before making it: a wrapped text covers about the area of its one line.
    int lineWidth = 0, lineHeight = 0;
    if (TTF_SizeUTF8(f, key.text.c_str(), &lineWidth, &lineHeight) != 0) return entry;
    // The product is taken in long long because two int sides could overflow before the
    // comparison.
    if (static_cast<long long>(lineWidth) * lineHeight > kMaxSurfacePixels) return entry;
    if (key.wrapWidth <= 0 && lineWidth > kMaxWrapPixels) return entry;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (key.wrapWidth > 0) {
        // The font is shared by keys with different alignments, so the alignment is set again
        // before each wrapped rendering.
        TTF_SetFontWrappedAlign(f, key.align);
        surface =
            TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), white, static_cast<Uint32>(key.wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(f, key.text.c_str(), white);
    }
    if (!surface) return entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    entry.width = surface->w;
    entry.height = surface->h;
    // The surface's size is read before it is freed. If the texture could not be made, the entry
    // keeps a null texture, which get() treats as a failure.
    SDL_FreeSurface(surface);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    return entry;
}

const TextCache::Entry* TextCache::get(const Key& key) {
    if (auto it = index_.find(key); it != index_.end()) {
        // splice relinks the node without copying it, so the iterators in index_ and pointers
        // handed out earlier stay valid.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->second.texture ? &it->second->second : nullptr;
    }
    Entry entry = render(key);
    // Failures are not cached, so the same key is tried again at the next call.
    if (!entry.texture) return nullptr;
    lru_.emplace_front(key, entry);
    index_[key] = lru_.begin();
    evictBeyond(capacity_);
    return &lru_.front().second;
}

// An unwrapped text is measured from the font alone, while a wrapped one goes through get() and
// takes a place in the cache. The final estimate also serves texts that render() refuses. It
// counts bytes, not characters: 10 bytes at size 20 give 110 x 23.4.
Vec2 TextCache::measure(const Key& key) {
    if (key.text.empty()) return {0.0f, static_cast<float>(key.size)};
    if (key.wrapWidth <= 0) {
        if (TTF_Font* f = font(key.size, pathOf(key), key.outline)) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, key.text.c_str(), &w, &h) == 0)
                return {static_cast<float>(w), static_cast<float>(h)};
        }
    } else if (const Entry* e = get(key)) {
        return {static_cast<float>(e->width), static_cast<float>(e->height)};
    }
    // Without fonts: a rough DejaVu-like advance, so that layouts still get sensible sizes.
    return {0.55f * static_cast<float>(key.size) * static_cast<float>(key.text.size()),
            1.17f * static_cast<float>(key.size)};
}

void TextCache::setCapacity(size_t entries) {
    capacity_ = entries;
    evictBeyond(capacity_);
}

void TextCache::evictBeyond(size_t capacity) {
    while (lru_.size() > capacity) {
        // `key` refers into the last node, so the index entry has to go before pop_back() destroys
        // it.
        auto& [key, entry] = lru_.back();
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        index_.erase(key);
        lru_.pop_back();
    }
}
