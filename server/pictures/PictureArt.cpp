/*
 * Paints pictures from plain shapes: each Draw function creates an RgbImage, wraps it in a Canvas
 * that writes straight into it, and works from back to front, since later shapes cover earlier
 * ones. Positions are mostly fractions of the width and height, so the layout follows the size
 * asked for. Where there is a seed, a Dice turns it into colours, counts or positions, and the
 * order of the throws is part of the result: a throw added or moved changes the pictures of
 * existing seeds. The poster has no seed and puts its words on through PictureText.
 */
#include "server/pictures/PictureArt.h"

#include <algorithm>
#include <cmath>

#include "server/pictures/PictureText.h"

namespace hall::server {

namespace {

// Holds a reference, so the image must outlive the canvas. Every shape ends in Set, which does the
// clipping for all of them.
class Canvas {
public:
    explicit Canvas(RgbImage& image) : m_Image(image) {}

    // Points outside are dropped silently, which lets shapes hang over the edge, as the portrait's
    // shoulders and the hills of the scenery do.
    void Set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= m_Image.width || y >= m_Image.height) {
            return;
        }
        std::uint8_t* p = &m_Image.pixels[(static_cast<std::size_t>(y) * m_Image.width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    void VerticalGradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < m_Image.height; ++y) {
            // Dividing by height - 1 makes the last row exactly the bottom colour; a picture one
            // row high uses the top colour instead of dividing by zero.
            double t = m_Image.height > 1 ? static_cast<double>(y) / (m_Image.height - 1) : 0;
            Rgb c{Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t)};
            for (int x = 0; x < m_Image.width; ++x) {
                Set(x, y, c);
            }
        }
    }
    // The right and lower bounds are excluded: (0, 0, 10, 4) fills 10 x 4 pixels, and a rectangle
    // whose bounds meet or cross draws nothing.
    void Rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(m_Image.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(m_Image.width, x1); ++x) {
                Set(x, y, c);
            }
        }
    }
    // Scans the bounding box and keeps points whose scaled distance is at most 1. With radii 10
    // and 5, the offset (6, 3) gives 0.36 + 0.36 and is painted, while (9, 3) gives 0.81 + 0.36
    // and is not.
    void Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
        for (int y = static_cast<int>(cy - ry); y <= static_cast<int>(cy + ry); ++y) {
            for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
                double dx = (x - cx) / rx;
                double dy = (y - cy) / ry;
                if (dx * dx + dy * dy <= 1.0) {
                    Set(x, y, c);
                }
            }
        }
    }
    // A filled triangle by its three corners.
    void Triangle(double ax, double ay, double bx, double by, double cx, double cy, Rgb c) {
        int minY = static_cast<int>(std::min({ay, by, cy}));
        int maxY = static_cast<int>(std::max({ay, by, cy}));
        int minX = static_cast<int>(std::min({ax, bx, cx}));
        int maxX = static_cast<int>(std::max({ax, bx, cx}));
        // The sign tells on which side of the line from p to q the point (x, y) lies; zero means
        // on the line.
        auto side = [](double px, double py, double qx, double qy, double x, double y) {
            return (qx - px) * (y - py) - (qy - py) * (x - px);
        };
        for (int y = minY; y <= maxY; ++y) {
            for (int x = minX; x <= maxX; ++x) {
                double d1 = side(ax, ay, bx, by, x, y);
                double d2 = side(bx, by, cx, cy, x, y);
                double d3 = side(cx, cy, ax, ay, x, y);
                bool negative = d1 < 0 || d2 < 0 || d3 < 0;
                bool positive = d1 > 0 || d2 > 0 || d3 > 0;
                // Inside means that no two signs disagree, so the corners may come in either
                // turning direction and edges are painted too. For (0,0), (10,0), (0,10), the
                // point (2,2) gives 20, 60, 20 and is inside; (8,8) gives 80, -60, 80 and is
                // outside.
                if (!(negative && positive)) {
                    Set(x, y, c);
                }
            }
        }
    }
    void Frame(int thickness, Rgb c) {
        Rect(0, 0, m_Image.width, thickness, c);
        Rect(0, m_Image.height - thickness, m_Image.width, m_Image.height, c);
        Rect(0, 0, thickness, m_Image.height, c);
        Rect(m_Image.width - thickness, 0, m_Image.width, m_Image.height, c);
    }

private:
    // b - a is computed as int, so fading to a darker value works: 200 to 120 at t = 0.5 gives
    // 160. With t from 0 to 1 the result stays between a and b and fits a byte.
    static std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    }
    RgbImage& m_Image;
};

// A small deterministic generator so that every seed gives the same picture on every machine.
class Dice {
public:
    // The product wraps at 32 bits and spreads neighbouring seeds apart. The 1 gives seed 0 a
    // state to start from, because shifts and xors alone turn zero into zero again.
    explicit Dice(std::uint32_t seed) : m_State(seed * 2654435761u + 1) {}
    std::uint32_t Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }
    int Range(int low, int high) {
        // Both ends are included: Range(0, 3) takes the remainder by 4 and gives 0 to 3. high must
        // not be below low; at low - 1 the divisor would be zero.
        return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint32_t m_State;
};

constexpr Rgb kGold{232, 186, 72};
constexpr Rgb kLightGold{250, 222, 150};
constexpr Rgb kDeepRed{110, 10, 14};

// (x, y) is the middle of the body and r half its height; the cord runs from top down to the body.
// The caps come after the body because each reaches 4 pixels into it.
void Lantern(Canvas& canvas, double x, double top, double y, double r) {
    canvas.Rect(static_cast<int>(x - 1), static_cast<int>(top), static_cast<int>(x + 2),
                static_cast<int>(y - r), kGold);
    canvas.Ellipse(x, y, r * 0.85, r, {250, 70, 40});
    canvas.Ellipse(x, y, r * 0.35, r, {255, 110, 60});
    canvas.Rect(static_cast<int>(x - r * 0.5), static_cast<int>(y - r - 4), static_cast<int>(x + r * 0.5),
                static_cast<int>(y - r + 4), kGold);
    canvas.Rect(static_cast<int>(x - r * 0.5), static_cast<int>(y + r - 4), static_cast<int>(x + r * 0.5),
                static_cast<int>(y + r + 4), kGold);
    canvas.Rect(static_cast<int>(x - 2), static_cast<int>(y + r + 4), static_cast<int>(x + 2),
                static_cast<int>(y + r * 1.5), kGold);
}

// A wrapped box of side s whose bottom middle stands at (x, y).
void GiftBox(Canvas& canvas, double x, double y, double s, Rgb paper, Rgb ribbon) {
    // For s = 100 the body is 78 high and 90 wide, the lid 22 high and 100 wide, so the box stands
    // exactly s tall. The bow rises another 20 above that.
    const double half = s / 2;
    const double lid = s * 0.22;
    canvas.Rect(static_cast<int>(x - half * 0.9), static_cast<int>(y - s * 0.78),
                static_cast<int>(x + half * 0.9), static_cast<int>(y), paper);
    canvas.Rect(static_cast<int>(x - half), static_cast<int>(y - s * 0.78 - lid), static_cast<int>(x + half),
                static_cast<int>(y - s * 0.78), paper);
    canvas.Rect(static_cast<int>(x - s * 0.07), static_cast<int>(y - s * 0.78 - lid),
                static_cast<int>(x + s * 0.07), static_cast<int>(y), ribbon);
    canvas.Rect(static_cast<int>(x - half), static_cast<int>(y - s * 0.78 - lid * 0.62),
                static_cast<int>(x + half), static_cast<int>(y - s * 0.78 - lid * 0.38), ribbon);
    canvas.Ellipse(x - s * 0.16, y - s * 0.78 - lid - s * 0.1, s * 0.16, s * 0.1, ribbon);
    canvas.Ellipse(x + s * 0.16, y - s * 0.78 - lid - s * 0.1, s * 0.16, s * 0.1, ribbon);
    // The two loops meet at x, and the knot goes on last to cover that point.
    canvas.Ellipse(x, y - s * 0.78 - lid - s * 0.06, s * 0.06, s * 0.06, paper);
}

// A copper coin with its square hole.
void Coin(Canvas& canvas, double x, double y, double r) {
    // Each smaller disc leaves a rim of the one before: dark outside 0.9 of the radius, light
    // between 0.72 and 0.64. The hole is painted in a fixed colour, so what lies behind the coin
    // does not show through.
    canvas.Ellipse(x, y, r, r, {150, 100, 20});
    canvas.Ellipse(x, y, r * 0.9, r * 0.9, kGold);
    canvas.Ellipse(x, y, r * 0.72, r * 0.72, kLightGold);
    canvas.Ellipse(x, y, r * 0.64, r * 0.64, kGold);
    canvas.Rect(static_cast<int>(x - r * 0.22), static_cast<int>(y - r * 0.22),
                static_cast<int>(x + r * 0.22), static_cast<int>(y + r * 0.22), kDeepRed);
}

}  // namespace

RgbImage DrawPortrait(int width, int height, std::uint32_t seed, bool elder) {
    RgbImage image(width, height);
    Canvas canvas(image);
    Dice dice(seed);
    Rgb backgrounds[] = {{205, 220, 235}, {230, 214, 190}, {214, 228, 208}, {226, 210, 226}};
    Rgb background = backgrounds[dice.Range(0, 3)];
    // The lowest channel in the table is 190, so taking off 40 cannot wrap; an entry with a
    // channel under 40 would turn bright.
    canvas.VerticalGradient(background, {static_cast<std::uint8_t>(background.r - 40),
                                         static_cast<std::uint8_t>(background.g - 40),
                                         static_cast<std::uint8_t>(background.b - 40)});
    double cx = width / 2.0;
    double headY = height * 0.40;
    double headR = width * 0.22;
    Rgb robes[] = {{40, 48, 80}, {90, 40, 36}, {38, 70, 56}, {70, 60, 50}};
    Rgb robe = robes[dice.Range(0, 3)];
    // Shoulders, neck, head, hair, eyes, mouth.
    canvas.Ellipse(cx, height * 1.02, width * 0.46, height * 0.34, robe);
    canvas.Rect(static_cast<int>(cx - headR * 0.35), static_cast<int>(headY + headR * 0.6),
                static_cast<int>(cx + headR * 0.35), static_cast<int>(height * 0.72), {222, 180, 150});
    // Braced values are evaluated left to right, so the throws go to red, green and blue in that
    // order with every compiler. All outcomes pass IsSkin in FaceCheck.cpp: the narrowest lead of
    // red over green is 214 - 190 = 24.
    Rgb skin{static_cast<std::uint8_t>(dice.Range(214, 236)), static_cast<std::uint8_t>(dice.Range(168, 190)),
             static_cast<std::uint8_t>(dice.Range(134, 152))};
    // Goes over the upper end of the neck, and before the hair, which has to cover the top of the
    // head.
    canvas.Ellipse(cx, headY, headR, headR * 1.2, skin);
    Rgb hair = elder ? Rgb{200, 200, 204} : Rgb{36, 30, 28};
    canvas.Ellipse(cx, headY - headR * 0.75, headR * 1.02, headR * 0.55, hair);
    canvas.Rect(static_cast<int>(cx - headR), static_cast<int>(headY - headR * 0.8),
                static_cast<int>(cx + headR), static_cast<int>(headY - headR * 0.45), hair);
    canvas.Ellipse(cx - headR * 0.4, headY, headR * 0.12, headR * 0.09, {30, 30, 30});
    canvas.Ellipse(cx + headR * 0.4, headY, headR * 0.12, headR * 0.09, {30, 30, 30});
    canvas.Rect(static_cast<int>(cx - headR * 0.3), static_cast<int>(headY + headR * 0.55),
                static_cast<int>(cx + headR * 0.3), static_cast<int>(headY + headR * 0.63), {160, 80, 70});
    // Comes last because the shoulders run past the lower edge and would cover that side of the
    // frame.
    canvas.Frame(std::max(2, width / 60), {120, 90, 50});
    return image;
}

RgbImage DrawBanner(int width, int height, std::uint32_t seed) {
    RgbImage image(width, height);
    Canvas canvas(image);
    Dice dice(seed);
    canvas.VerticalGradient({196, 28, 32}, {132, 12, 18});
    canvas.Frame(std::max(4, height / 18), {232, 186, 72});
    int lanterns = dice.Range(2, 4);
    for (int i = 0; i < lanterns; ++i) {
        // Spaces the lanterns evenly with a gap at both ends: three of them hang at 1/4, 1/2 and
        // 3/4 of the width.
        double x = width * (i + 1.0) / (lanterns + 1.0);
        double y = height * 0.42;
        double r = height * 0.16;
        canvas.Rect(static_cast<int>(x - 1), static_cast<int>(height * 0.08), static_cast<int>(x + 2),
                    static_cast<int>(y - r), {232, 186, 72});
        canvas.Ellipse(x, y, r * 0.85, r, {250, 70, 40});
        canvas.Rect(static_cast<int>(x - r * 0.5), static_cast<int>(y - r - 4), static_cast<int>(x + r * 0.5),
                    static_cast<int>(y - r + 4), {232, 186, 72});
        canvas.Rect(static_cast<int>(x - r * 0.5), static_cast<int>(y + r - 4), static_cast<int>(x + r * 0.5),
                    static_cast<int>(y + r + 4), {232, 186, 72});
    }
    // A golden ribbon where the title would stand.
    canvas.Rect(width / 6, static_cast<int>(height * 0.72), width * 5 / 6, static_cast<int>(height * 0.86),
                {240, 200, 90});
    return image;
}

RgbImage DrawScenery(int width, int height, std::uint32_t seed) {
    RgbImage image(width, height);
    Canvas canvas(image);
    Dice dice(seed);
    canvas.VerticalGradient({40, 52, 96}, {214, 150, 110});
    // The throw puts the middle between 0.2 and 0.8 of the width. The disc ends at 0.32 of the
    // height, above the peaks at 0.40 and 0.35, so the hills do not cover it.
    canvas.Ellipse(width * (0.2 + dice.Range(0, 60) / 100.0), height * 0.22, height * 0.1, height * 0.1,
                   {250, 240, 200});
    canvas.Triangle(-width * 0.1, height * 0.85, width * 0.3, height * 0.4, width * 0.7, height * 0.85,
                    {60, 96, 80});
    canvas.Triangle(width * 0.35, height * 0.85, width * 0.75, height * 0.35, width * 1.1, height * 0.85,
                    {44, 78, 66});
    // A pavilion: a roof, two pillars.
    double px = width * 0.5;
    double py = height * 0.62;
    canvas.Triangle(px - width * 0.12, py, px, py - height * 0.1, px + width * 0.12, py, {150, 30, 30});
    canvas.Rect(static_cast<int>(px - width * 0.08), static_cast<int>(py),
                static_cast<int>(px - width * 0.06), static_cast<int>(py + height * 0.16), {120, 40, 30});
    canvas.Rect(static_cast<int>(px + width * 0.06), static_cast<int>(py),
                static_cast<int>(px + width * 0.08), static_cast<int>(py + height * 0.16), {120, 40, 30});
    canvas.Rect(0, static_cast<int>(height * 0.85), width, height, {70, 90, 120});
    return image;
}

RgbImage DrawPoster(int width, int height, const PictureText& text, std::string_view title,
                    const std::vector<std::string>& lines) {
    RgbImage image(width, height);
    Canvas canvas(image);
    canvas.VerticalGradient({200, 30, 34}, {120, 10, 16});
    const int frame = std::max(6, std::min(width, height) / 40);
    canvas.Frame(frame, kGold);
    const double unit = std::min(width, height);
    Lantern(canvas, width * 0.1, frame, unit * 0.2, unit * 0.08);
    Lantern(canvas, width * 0.9, frame, unit * 0.2, unit * 0.08);
    // The shape alone picks the layout: wider than tall puts the box on the left and the words on
    // the right, while square or upright stacks the words around the box.
    const bool advert = width > height;
    const double boxX = advert ? width * 0.23 : width * 0.5;
    const double boxY = advert ? height * 0.8 : height * 0.45;
    const double boxSide = advert ? height * 0.44 : width * 0.28;
    // A flat shadow under the box, drawn first so that the box stands on it; the coins follow the
    // box and may overlap its sides.
    canvas.Ellipse(boxX, boxY, boxSide * 0.75, boxSide * 0.1, kDeepRed);
    GiftBox(canvas, boxX, boxY, boxSide, {230, 44, 40}, kGold);
    Coin(canvas, boxX - boxSide * 0.62, boxY - boxSide * 0.12, boxSide * 0.16);
    Coin(canvas, boxX + boxSide * 0.6, boxY - boxSide * 0.16, boxSide * 0.2);
    Coin(canvas, boxX + boxSide * 0.76, boxY - boxSide * 0.05, boxSide * 0.12);

    const int textX = advert ? static_cast<int>(width * 0.68) : width / 2;
    const int titleSize = static_cast<int>(advert ? height * 0.17 : width * 0.12);
    const int titleY = static_cast<int>(advert ? height * 0.3 : height * 0.1);
    // The dark copy, shifted by 3 and 4 pixels, must come before the light one to look like a
    // shadow.
    text.Draw(image, title, titleSize, textX + 3, titleY + 4, kDeepRed);
    text.Draw(image, title, titleSize, textX, titleY, kLightGold);
    const int lineSize = static_cast<int>(advert ? height * 0.075 : width * 0.042);
    int lineY = static_cast<int>(advert ? height * 0.52 : height * 0.58);
    // A thin line centred on textX, four title sizes wide and 4 pixels high, one and a half line
    // sizes above lineY.
    canvas.Rect(textX - titleSize * 2, lineY - lineSize * 3 / 2, textX + titleSize * 2,
                lineY - lineSize * 3 / 2 + 4, kGold);
    for (const std::string& line : lines) {
        text.Draw(image, line, lineSize, textX, lineY, {255, 244, 220});
        // Multiplies before dividing, so the step stays near 1.6 line sizes: 54 gives 432 / 5 =
        // 86.
        lineY += lineSize * 8 / 5;
    }
    return image;
}

RgbImage DrawGift(int size, std::uint32_t seed) {
    RgbImage image(size, size);
    Canvas canvas(image);
    Dice dice(seed);
    const Rgb papers[] = {{220, 40, 40}, {236, 150, 40}, {60, 120, 200}, {150, 60, 160}, {40, 150, 100}};
    const Rgb paper = papers[dice.Range(0, 4)];
    canvas.VerticalGradient({255, 248, 232}, {240, 226, 196});
    // With the bow the box is 1.2 times its side: at size 500 it stands on 450, is 384 tall and
    // ends 66 pixels below the top.
    GiftBox(canvas, size * 0.5, size * 0.9, size * 0.64, paper, kGold);
    return image;
}

}  // namespace hall::server
