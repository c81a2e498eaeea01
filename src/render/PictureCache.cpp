/*
 * Keeps one texture per file path and compares the file's modification time and size on every
 * request to decide whether that texture still holds.
 */
#include "render/PictureCache.hpp"

#include <SDL.h>
#include <SDL_image.h>

PictureCache::~PictureCache() {
    for (auto& [path, entry] : entries_)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

const PictureCache::Picture* PictureCache::get(const std::filesystem::path& file) {
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(file, ec);
    if (ec) return nullptr;
    const uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) return nullptr;
    Entry& entry = entries_[file.string()];
    const bool fresh = entry.modified == modified && entry.bytes == bytes;
    if (!fresh) {
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
        // The time and size are stored before loading, so a failed load also counts as fresh. Map
        // entries do not move, but a reload overwrites the Picture behind pointers handed out
        // earlier.
        entry = Entry{{}, modified, bytes};
        IMG_Init(IMG_INIT_PNG);
        if (SDL_Surface* surface = IMG_Load(file.c_str())) {
            entry.picture = {SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
            SDL_FreeSurface(surface);
            if (entry.picture.texture) SDL_SetTextureScaleMode(entry.picture.texture, SDL_ScaleModeLinear);
        }
    }
    return entry.picture.texture ? &entry.picture : nullptr;
}
