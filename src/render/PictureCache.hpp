#pragma once

#include <filesystem>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

// Picture files (PNG) as textures of one renderer, loaded the first time they are asked for and
// again when the file on disk changes (a new screenshot under the same name). A file that cannot
// be read gives none, and is tried again only once it changes.
class PictureCache {
  public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture of `file`, or null when it cannot be read.
    const Picture* get(const std::filesystem::path& file);
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        Picture picture;
        std::filesystem::file_time_type modified;
        uintmax_t bytes = 0;
    };
    SDL_Renderer* renderer_;
    std::map<std::string, Entry> entries_;
};
