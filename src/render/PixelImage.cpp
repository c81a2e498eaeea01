/*
 * Gives each image a distinct id from an atomic counter; resizing clears the pixels and raises the
 * version.
 */
#include "render/PixelImage.hpp"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<uint64_t> nextId{1};
}

PixelImage::PixelImage() : id_(nextId++) {}

void PixelImage::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u);
    ++version_;
}
