/*
 * Computes colours and builds and paints shapes on a cairo context. Path functions only add a
 * closed sub-path; the fills and Outline then paint whatever path is current. FillVertical and
 * FillBall keep that path, so an Outline can follow, and its stroke consumes it. RadialDisc makes
 * and consumes its own path, and Shine and DropShadow reach it through RadialFade with white or
 * black.
 */
#include "tools/pictures/style.h"

#include <cmath>

// Works per component: 0.2 toward 0.6 at t 0.25 gives 0.3. t is not clamped, so a value outside
// 0..1 runs past a or b.
Rgb Mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0}, t); }

Rgb Hsv(double h, double s, double v) {
    // The second fmod makes negative hues wrap: -30 becomes 330, then 5.5, which is sector 5 with
    // f 0.5.
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0) / 60.0;
    const int i = int(h);
    const double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return Rgb{v, t, p};
        case 1: return Rgb{q, v, p};
        case 2: return Rgb{p, v, t};
        case 3: return Rgb{p, q, v};
        case 4: return Rgb{t, p, v};
        default: return Rgb{v, p, q};
    }
}

void SetColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the first corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner radius, half a point apart: 5 points give 10
        // corners at 36 degree steps. The -PI / 2 puts the first one at the top, since y grows
        // downward.
        const double a = turn - PI / 2 + i * PI / points;
        const double r = (i % 2) ? inner : outer;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void PolygonPath(cairo_t* cr, double cx, double cy, double r, int corners, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < corners; ++i) {
        const double a = turn - PI / 2 + i * 2 * PI / corners;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Drops only this function's reference; the context holds its own while the pattern is its
    // source.
    cairo_pattern_destroy(p);
}

void FillBall(cairo_t* cr, double cx, double cy, double r, Rgb light, Rgb dark, double alpha) {
    // The small inner circle sits up and left of the centre, which places the highlight there. The
    // outer one reaches 5% past r, so the rim stops just short of full dark.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, dark.r, dark.g, dark.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void Outline(cairo_t* cr, double width, Rgb c, double alpha) {
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, c, alpha);
    cairo_stroke(cr);
}

void RadialDisc(cairo_t* cr, double cx, double cy, double r, std::initializer_list<ColourStop> stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    for (const ColourStop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r, s.colour.g, s.colour.b, s.alpha);
    cairo_set_source(cr, p);
    // cairo_fill paints the whole current path, so anything left over from earlier drawing would
    // be filled along with the disc.
    Circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {
// An ellipse of one grey level fading from `alpha` at its centre to nothing.
void RadialFade(cairo_t* cr, double cx, double cy, double rx, double ry, double level, double alpha) {
    const Rgb grey{level, level, level};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The unit disc and its gradient stretch together into the ellipse. Both radii must be
    // non-zero, because a zero scale puts the context into an error state.
    cairo_scale(cr, rx, ry);
    RadialDisc(cr, 0, 0, 1, {{0, grey, alpha}, {1, grey, 0}});
    cairo_restore(cr);
}
}  // namespace

void Shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    RadialFade(cr, cx, cy, rx, ry, 1, alpha);
}

void DropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    RadialFade(cr, cx, cy, rx, ry, 0, alpha);
}
