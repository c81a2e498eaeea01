/*
 * Renders the game icon at several sizes and judges it by the share of pixels in each emblem
 * colour, then writes it as a PNG and reads it back. Shares are used instead of fixed positions,
 * so one set of limits serves a 16 pixel icon and a 512 pixel one.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "TempDir.hpp"
#include "art/GameIcon.hpp"

namespace {

struct Rgba {
    int r, g, b, a;
};

Rgba at(SDL_Surface* s, int x, int y) {
    Uint32 p = 0;
    // Assumes four bytes per pixel. Rows are found through the pitch, which is in bytes and may be
    // larger than the width times four.
    std::memcpy(&p, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// Shares of the picture in the emblem's three colours, opaque pixels only.
struct ColourShares {
    double water = 0, lava = 0, gold = 0, transparent = 0;
};

ColourShares sharesOf(SDL_Surface* s) {
    ColourShares shares;
    const double total = s->w * s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Rgba c = at(s, x, y);
            // Pixels with alpha from 16 to 199, such as soft edges, fall in no share but still
            // count in the total.
            if (c.a < 16) shares.transparent += 1 / total;
            if (c.a < 200) continue;
            if (c.b > c.r + 60 && c.b > c.g) shares.water += 1 / total;
            // Green keeps lava and gold apart: (230, 100, 40) is lava, (230, 190, 60) is gold, and
            // green from 140 to 150 is neither.
            if (c.r > 200 && c.g < 140 && c.b < 90) shares.lava += 1 / total;
            if (c.r > 200 && c.g > 150 && c.b < 110) shares.gold += 1 / total;
        }
    return shares;
}

TEST(GameIconTest, EverySizeShowsWaterLavaAndTheGoldPinOnATileWithRoundCorners) {
    for (int size : {16, 24, 32, 48, 128, 512}) {
        SCOPED_TRACE("size " + std::to_string(size));
        SurfacePtr icon = GameIcon::render(size);
        ASSERT_TRUE(icon);
        ASSERT_EQ(icon->w, size);
        ASSERT_EQ(icon->h, size);
        EXPECT_EQ(at(icon.get(), 0, 0).a, 0) << "the corners are transparent";
        EXPECT_EQ(at(icon.get(), size - 1, size - 1).a, 0);
        EXPECT_EQ(at(icon.get(), size / 2, size / 2).a, 255) << "the middle is solid";
        const ColourShares shares = sharesOf(icon.get());
        EXPECT_GT(shares.water, 0.05) << "blue water";
        EXPECT_GT(shares.lava, 0.05) << "orange lava";
        EXPECT_GT(shares.gold, 0.03) << "the gold pin";
        EXPECT_LT(shares.transparent, 0.25) << "the tile fills most of the square";
    }
}

TEST(GameIconTest, WritesAPngAndRefusesSizesOutOfRange) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(GameIcon::writePng(64, dir / "icon.png", error)) << error;
    SDL_Surface* read = IMG_Load((dir / "icon.png").c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    EXPECT_EQ(read->w, 64);
    EXPECT_TRUE(SDL_ISPIXELFORMAT_ALPHA(read->format->format)) << "kept with its transparency";
    SDL_FreeSurface(read);

    // 15 and 1025 lie just outside the accepted range; the message must name the limits.
    for (int size : {0, 15, 1025, -3}) {
        EXPECT_FALSE(GameIcon::writePng(size, dir / "bad.png", error));
        EXPECT_NE(error.find("16 to 1024"), std::string::npos) << error;
    }
    // The size is valid here, so it is the missing folder that makes the write fail.
    EXPECT_FALSE(GameIcon::writePng(64, dir / "no" / "such" / "icon.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
