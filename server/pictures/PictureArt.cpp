#include "server/pictures/PictureArt.h"

#include <algorithm>
#include <cmath>

namespace hall::server {

namespace {

class Canvas {
public:
    explicit Canvas(RgbImage& image) : m_Image(image) {}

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
            double t = m_Image.height > 1 ? static_cast<double>(y) / (m_Image.height - 1) : 0;
            Rgb c{Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t)};
            for (int x = 0; x < m_Image.width; ++x) {
                Set(x, y, c);
            }
        }
    }
    void Rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(m_Image.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(m_Image.width, x1); ++x) {
                Set(x, y, c);
            }
        }
    }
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
    static std::uint8_t Mix(std::uint8_t a, std::uint8_t b, double t) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    }
    RgbImage& m_Image;
};

// A small deterministic generator so that every seed gives the same picture on every machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_State(seed * 2654435761u + 1) {}
    std::uint32_t Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return m_State;
    }
    int Range(int low, int high) {
        return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1));
    }

private:
    std::uint32_t m_State;
};

}  // namespace

RgbImage DrawPortrait(int width, int height, std::uint32_t seed, bool elder) {
    RgbImage image(width, height);
    Canvas canvas(image);
    Dice dice(seed);
    Rgb backgrounds[] = {{205, 220, 235}, {230, 214, 190}, {214, 228, 208}, {226, 210, 226}};
    Rgb background = backgrounds[dice.Range(0, 3)];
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
    Rgb skin{static_cast<std::uint8_t>(dice.Range(214, 236)), static_cast<std::uint8_t>(dice.Range(168, 190)),
             static_cast<std::uint8_t>(dice.Range(134, 152))};
    canvas.Ellipse(cx, headY, headR, headR * 1.2, skin);
    Rgb hair = elder ? Rgb{200, 200, 204} : Rgb{36, 30, 28};
    canvas.Ellipse(cx, headY - headR * 0.75, headR * 1.02, headR * 0.55, hair);
    canvas.Rect(static_cast<int>(cx - headR), static_cast<int>(headY - headR * 0.8),
                static_cast<int>(cx + headR), static_cast<int>(headY - headR * 0.45), hair);
    canvas.Ellipse(cx - headR * 0.4, headY, headR * 0.12, headR * 0.09, {30, 30, 30});
    canvas.Ellipse(cx + headR * 0.4, headY, headR * 0.12, headR * 0.09, {30, 30, 30});
    canvas.Rect(static_cast<int>(cx - headR * 0.3), static_cast<int>(headY + headR * 0.55),
                static_cast<int>(cx + headR * 0.3), static_cast<int>(headY + headR * 0.63), {160, 80, 70});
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

}  // namespace hall::server
