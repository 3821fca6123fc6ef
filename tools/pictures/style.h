// Shared drawing vocabulary of every picture: colours, outlines, gloss and a
// seeded random generator, so all families share one look.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <initializer_list>

struct Rgb {
    double r, g, b;  // 0..1
};

constexpr double PI = 3.14159265358979323846;

// Colour from 0..255 components.
constexpr Rgb Hex(int r, int g, int b) { return Rgb{r / 255.0, g / 255.0, b / 255.0}; }
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighter(Rgb c, double t);  // toward white
Rgb Darker(Rgb c, double t);   // toward black
Rgb Hsv(double hueDegrees, double s, double v);

// The outline colour every sprite shares.
constexpr Rgb INK = Rgb{0.09, 0.07, 0.12};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double x, double y, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
// Regular polygon with the first corner at the top (turn rotates it, in radians).
void PolygonPath(cairo_t* cr, double cx, double cy, double r, int corners, double turn = 0);

// Fills the current path with a top-to-bottom gradient and keeps the path.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// One stop of a radial fill: its place from the centre (0) to the rim (1).
struct ColourStop {
    double at;
    Rgb colour;
    double alpha;
};
// Fills a disc with a radial gradient running through the stops from its
// centre to its rim; glows, blobs of fire and puffs of smoke.
void RadialDisc(cairo_t* cr, double cx, double cy, double r, std::initializer_list<ColourStop> stops);
// Fills the current path with a radial gradient lit from the top-left.
void FillBall(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark, double alpha = 1.0);
// Strokes the current path in INK (or another colour) with width in base units.
void Outline(cairo_t* cr, double width, Rgb c = INK, double alpha = 1.0);
// Soft white shine: an ellipse at the top-left of a shape.
void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A soft round shadow on the floor below a sprite.
void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// Deterministic generator (xorshift) for scattering details.
class Prng {
public:
    explicit Prng(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) { Next(); }
    uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double Unit() { return (Next() >> 8) / 16777216.0; }  // [0, 1)
    double Range(double a, double b) { return a + (b - a) * Unit(); }
    int Below(int n) { return int(Unit() * n); }

private:
    uint32_t state_;
};
