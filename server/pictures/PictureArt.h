#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/pictures/ImageCodec.h"

namespace hall::server {

class PictureText;

// Drawn demo pictures: recognisable shapes and colours, different per seed.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// A head-and-shoulders portrait on a soft background; `elder` adds grey hair.
RgbImage DrawPortrait(int width, int height, std::uint32_t seed, bool elder);
// A red festive banner with a golden frame and lanterns, for activities.
RgbImage DrawBanner(int width, int height, std::uint32_t seed);
// A landscape of hills, a pavilion and the moon, for descriptions and rewards.
RgbImage DrawScenery(int width, int height, std::uint32_t seed);
// An activity's poster: a title and lines of text over a festive red ground with lanterns, a gift
// box and coins. Wider than high it is an advertisement (box left, words right); otherwise a
// description page (box on top, words below).
RgbImage DrawPoster(int width, int height, const PictureText& text, std::string_view title,
                    const std::vector<std::string>& lines);
// A wrapped gift on a light ground, its paper and ribbon colours by seed.
RgbImage DrawGift(int size, std::uint32_t seed);

}  // namespace hall::server
