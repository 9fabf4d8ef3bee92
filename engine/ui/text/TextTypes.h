#pragma once

#include <cstdint>

namespace engine {

// An 8-bit-per-channel colour as rich-text tags write it (#RRGGBBAA).
struct TextColor {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    friend bool operator==(const TextColor&, const TextColor&) = default;
};

// An axis-aligned rectangle in a text's local space: origin at the top left of the text's
// rectangle, x to the right, y downwards, in pixels.
struct TextRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    // Half-open, so a point on the border of two neighbouring boxes belongs to exactly one.
    bool Contains(float px, float py) const { return px >= x && px < Right() && py >= y && py < Bottom(); }
    // The smallest rectangle holding both.
    TextRect Union(const TextRect& other) const;

    friend bool operator==(const TextRect&, const TextRect&) = default;
};

}  // namespace engine
