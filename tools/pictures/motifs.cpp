/*
 * Paints small pictures, such as a bomb, a coin or a ghost, on a cairo context at a centre and
 * size the caller chooses. Lengths and stroke widths are fractions of that size, so a picture
 * keeps its proportions whether large or tiny. A routine builds a path, fills it and often strokes
 * the same path, working from back to front so that later parts cover earlier edges. PlusPath
 * differs in that it leaves its path for the caller to paint. The current path is state shared
 * with the caller, so anything left in it would join the next shape.
 */
#include "tools/pictures/motifs.h"

#include <cmath>
#include <initializer_list>

void DrawSpark(cairo_t* cr, double cx, double cy, double r) {
    Shine(cr, cx, cy, r * 1.6, r * 1.6, 0.9);
    StarPath(cr, cx, cy, r, r * 0.35, 4, 0.3);
    SetColour(cr, Hex(255, 200, 60));
    cairo_fill(cr);
    // A four-pointed star looks the same after a turn of about 1.57. The turns 0.3 and 1.1 differ
    // by 0.8, roughly half of that, so the small star's points fall between the large one's.
    StarPath(cr, cx, cy, r * 0.6, r * 0.2, 4, 1.1);
    SetColour(cr, Hex(255, 255, 220));
    cairo_fill(cr);
}

// Both fuse and heat are meant to run from 0 to 1: fuse scales the cord's length and heat blends
// the shell from dark blue towards red. The radius covers the shell alone; cap, cord and spark
// reach beyond it to the upper right, so callers must leave room there.
void DrawBomb(cairo_t* cr, double cx, double cy, double r, double fuse, double heat) {
    const Rgb shell = Mix(Hex(52, 56, 76), Hex(200, 40, 30), heat);
    const Rgb light = Mix(Hex(150, 160, 190), Hex(255, 170, 120), heat);
    // The glow is painted first so that it shows as a halo around the shell. A cold bomb skips it.
    if (heat > 0) Shine(cr, cx, cy, r * 1.5, r * 1.5, 0.55 * heat);
    // cap and fuse
    const double capX = cx + r * 0.45, capY = cy - r * 0.8;
    // The cap is drawn before the shell, which then hides its lower edge and makes it look set
    // into the ball.
    cairo_save(cr);
    cairo_translate(cr, capX, capY);
    cairo_rotate(cr, 0.6);
    RoundedRect(cr, -r * 0.28, -r * 0.22, r * 0.56, r * 0.4, r * 0.08);
    cairo_restore(cr);
    // The restore has removed the tilt, so this gradient runs straight down in the caller's
    // coordinates, the ones capY is given in.
    FillVertical(cr, capY - r * 0.3, capY + r * 0.2, Hex(180, 180, 190), Hex(90, 90, 100));
    Outline(cr, r * 0.09);
    const double fx = capX + r * 0.2, fy = capY - r * 0.15;
    // The spark is drawn at (ex, ey). Starting them at the cord's root means a burnt-out fuse
    // still gets its spark, right on the cap.
    double ex = fx, ey = fy;
    if (fuse > 0) {
        // A full cord is 1.25 radii long: with r = 9.5 that is about 11.9, and the end lies 8.1
        // right of and 7.4 above the root.
        const double len = r * 1.25 * fuse;
        ex = fx + len * 0.68;
        ey = fy - len * 0.62;
        cairo_move_to(cr, fx, fy);
        cairo_curve_to(cr, fx + len * 0.1, fy - len * 0.5, ex - len * 0.2, ey + len * 0.05, ex, ey);
        Outline(cr, r * 0.2, INK);
        // The curve is built again for the second stroke. The wide dark one and the narrower pale
        // one must follow the same points to leave an even edge.
        cairo_move_to(cr, fx, fy);
        cairo_curve_to(cr, fx + len * 0.1, fy - len * 0.5, ex - len * 0.2, ey + len * 0.05, ex, ey);
        Outline(cr, r * 0.11, Hex(222, 200, 150));
    }
    // shell
    Circle(cr, cx, cy, r);
    FillBall(cr, cx, cy, r, light, shell);
    Outline(cr, r * 0.1);
    Shine(cr, cx - r * 0.38, cy - r * 0.42, r * 0.34, r * 0.22, 0.85);
    // The spark comes last so nothing covers it. It grows from 0.32 to 0.44 of the radius as heat
    // goes from 0 to 1.
    DrawSpark(cr, ex, ey, r * (0.32 + 0.12 * heat));
}

void DrawFlameIcon(cairo_t* cr, double cx, double cy, double h) {
    // Both tongues stand on the same base line y0, and s shrinks the width and the height above
    // cy. At 0.62 the tip is 0.31 * h above cy instead of 0.5 * h, so the inner flame sits low in
    // the outer one.
    auto tongue = [&](double s, Rgb top, Rgb bottom) {
        const double w = h * 0.42 * s, y0 = cy + h * 0.5, y1 = cy - h * 0.5 * s;
        cairo_move_to(cr, cx, y1);
        cairo_curve_to(cr, cx + w * 0.2, y1 + h * 0.25 * s, cx + w, cy, cx + w * 0.9, y0 - h * 0.25 * s);
        cairo_curve_to(cr, cx + w * 0.8, y0, cx - w * 0.8, y0, cx - w * 0.9, y0 - h * 0.25 * s);
        // The left side is not a mirror of the right: it bends in near the tip, which gives the
        // flame its lean.
        cairo_curve_to(cr, cx - w, cy - h * 0.05, cx - w * 0.5, cy - h * 0.1, cx - w * 0.1, y1 + h * 0.35 * s);
        cairo_close_path(cr);
        FillVertical(cr, y1, y0, top, bottom);
    };
    tongue(1.0, Hex(255, 150, 40), Hex(220, 40, 20));
    // Strokes the outer tongue, whose path is still current after the fill inside the lambda. It
    // has to run before the second tongue is built.
    Outline(cr, h * 0.05);
    tongue(0.62, Hex(255, 250, 170), Hex(255, 190, 40));
    // The inner tongue gets no outline, so its path is dropped here; otherwise it would be painted
    // again with the caller's next shape.
    cairo_new_path(cr);
}

void DrawBolt(cairo_t* cr, double cx, double cy, double h, Rgb fill) {
    // Working from half the height lets the points be written as offsets from the centre. The two
    // halves of the zigzag are nearly each other's half-turn, which keeps the bolt balanced around
    // (cx, cy).
    const double s = h / 2;
    cairo_move_to(cr, cx + s * 0.25, cy - s);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.25, cy + s);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.02, cy - s * 0.15);
    cairo_close_path(cr);
    FillVertical(cr, cy - s, cy + s, Lighter(fill, 0.5), fill);
    Outline(cr, h * 0.06);
}

void DrawCoin(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
    FillBall(cr, cx, cy, r, Hex(255, 244, 160), Hex(214, 140, 20));
    Outline(cr, r * 0.11);
    // The inner ring at 0.72 of the radius frames the star, whose points reach 0.48, so the two do
    // not touch.
    Circle(cr, cx, cy, r * 0.72);
    Outline(cr, r * 0.08, Hex(170, 100, 10), 0.8);
    StarPath(cr, cx, cy + r * 0.04, r * 0.48, r * 0.2, 5);
    FillVertical(cr, cy - r * 0.5, cy + r * 0.5, Hex(255, 250, 200), Hex(236, 170, 40));
    Outline(cr, r * 0.06, Hex(150, 90, 10), 0.9);
    Shine(cr, cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.2, 0.8);
}

void DrawShieldIcon(cairo_t* cr, double cx, double cy, double h, Rgb fill) {
    // Here w is half the width, so the shield is 0.8 * h wide. The two sides use mirrored control
    // points; change them in pairs to keep it symmetric.
    const double w = h * 0.4, top = cy - h * 0.5, bot = cy + h * 0.5;
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + w * 0.6, top + h * 0.1, cx + w, top + h * 0.08, cx + w, top + h * 0.08);
    cairo_curve_to(cr, cx + w, cy + h * 0.1, cx + w * 0.5, cy + h * 0.35, cx, bot);
    cairo_curve_to(cr, cx - w * 0.5, cy + h * 0.35, cx - w, cy + h * 0.1, cx - w, top + h * 0.08);
    cairo_curve_to(cr, cx - w, top + h * 0.08, cx - w * 0.6, top + h * 0.1, cx, top);
    cairo_close_path(cr);
    FillVertical(cr, top, bot, Lighter(fill, 0.45), Darker(fill, 0.15));
    Outline(cr, h * 0.06);
    // The upright and the crossbar are separate lines in one path, so a single stroke paints both.
    // They stop short of the edge, the upright by 0.14 * h at each end.
    cairo_move_to(cr, cx, top + h * 0.14);
    cairo_line_to(cr, cx, bot - h * 0.14);
    cairo_move_to(cr, cx - w * 0.7, cy - h * 0.12);
    cairo_line_to(cr, cx + w * 0.7, cy - h * 0.12);
    Outline(cr, h * 0.07, Lighter(fill, 0.75), 0.9);
}

// Traces the body clockwise: up the left side, over the head, down the right side and back along
// the wavy hem. The same alpha goes to body, outline and eyes, so the whole figure fades together.
void DrawGhost(cairo_t* cr, double cx, double cy, double h, double wave, double alpha) {
    const double w = h * 0.36, top = cy - h * 0.5, hem = cy + h * 0.38;
    cairo_move_to(cr, cx - w, hem);
    cairo_line_to(cr, cx - w, cy - h * 0.1);
    // With y pointing down, PI to 2 * PI passes over the top. The arc begins where the left side
    // ended, so no extra line appears.
    cairo_arc(cr, cx, cy - h * 0.1, w, PI, 2 * PI);
    cairo_line_to(cr, cx + w, hem);
    const int scallops = 4;
    // Counts down because the path stands at the right edge. For i = 4 the scallop runs from cx +
    // w to cx + w / 2, and the last one ends at cx - w, where the outline began.
    for (int i = scallops; i > 0; --i) {
        const double x0 = cx - w + 2 * w * i / scallops, x1 = cx - w + 2 * w * (i - 1) / scallops;
        // The factor ranges from 0.2 to 1, so no scallop goes flat. A whole-number change of wave
        // gives the same hem, and i * 1.7 puts neighbours out of step. The curve reaches three
        // quarters of dip, so at most 0.09 * h below the hem.
        const double dip = h * 0.12 * (0.6 + 0.4 * std::sin(wave * 2 * PI + i * 1.7));
        cairo_curve_to(cr, x0, hem + dip, x1, hem + dip, x1, hem);
    }
    cairo_close_path(cr);
    (void)top;
    FillVertical(cr, cy - h * 0.5, hem, Hex(255, 255, 255), Hex(196, 214, 255), alpha);
    Outline(cr, h * 0.05, Hex(60, 70, 120), alpha);
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + s * w * 0.4, cy - h * 0.1);
        // Stretches a circle into an eye 1.4 times as tall as wide. The path keeps that shape
        // after the restore.
        cairo_scale(cr, 1, 1.4);
        Circle(cr, 0, 0, h * 0.07);
        cairo_restore(cr);
        SetColour(cr, Hex(30, 30, 60), alpha);
        cairo_fill(cr);
    }
}

void DrawStarIcon(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    // A star with one point up reaches r above its centre but about 0.81 * r below it, so a small
    // shift down makes it look centred.
    StarPath(cr, cx, cy + r * 0.05, r, r * 0.46, 5);
    FillVertical(cr, cy - r, cy + r, Lighter(fill, 0.55), Darker(fill, 0.1));
    Outline(cr, r * 0.12);
    Shine(cr, cx - r * 0.2, cy - r * 0.3, r * 0.25, r * 0.18, 0.8);
}

void DrawHeart(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    cairo_move_to(cr, cx, cy + r * 0.9);
    // The two curves mirror each other around cx, from the bottom tip to the notch at cy - 0.45 *
    // r and back.
    cairo_curve_to(cr, cx - r * 1.3, cy + r * 0.0, cx - r * 0.9, cy - r * 1.1, cx, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.1, cx + r * 1.3, cy + r * 0.0, cx, cy + r * 0.9);
    cairo_close_path(cr);
    FillVertical(cr, cy - r, cy + r, Lighter(fill, 0.5), fill);
    Outline(cr, r * 0.12);
}

void DrawCrown(cairo_t* cr, double cx, double cy, double w, Rgb fill) {
    const double h = w * 0.7, x0 = cx - w / 2, x1 = cx + w / 2, y0 = cy - h / 2, y1 = cy + h / 2;
    cairo_move_to(cr, x0, y1);
    cairo_line_to(cr, x0, y0 + h * 0.15);
    cairo_line_to(cr, x0 + w * 0.25, y0 + h * 0.55);
    cairo_line_to(cr, cx, y0);
    cairo_line_to(cr, x1 - w * 0.25, y0 + h * 0.55);
    cairo_line_to(cr, x1, y0 + h * 0.15);
    cairo_line_to(cr, x1, y1);
    cairo_close_path(cr);
    FillVertical(cr, y0, y1, Lighter(fill, 0.5), Darker(fill, 0.1));
    Outline(cr, w * 0.07);
    // Puts a jewel on each peak. The exact comparison with cx works because the list holds that
    // very value; the side peaks are 0.15 * h lower than the middle one.
    for (double x : {x0, cx, x1}) {
        Circle(cr, x, x == cx ? y0 : y0 + h * 0.15, w * 0.08);
        SetColour(cr, Hex(255, 80, 90));
        cairo_fill_preserve(cr);
        Outline(cr, w * 0.04);
    }
}

void DrawClock(cairo_t* cr, double cx, double cy, double r) {
    Circle(cr, cx, cy, r);
    FillBall(cr, cx, cy, r, Hex(255, 255, 255), Hex(200, 206, 220));
    Outline(cr, r * 0.14);
    // A tick every 30 degrees, from 0.72 to 0.84 of the radius. They are gathered in one path and
    // stroked together after the loop, clear of the rim, whose stroke starts at 0.93.
    for (int i = 0; i < 12; ++i) {
        const double a = i * PI / 6;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.84, cy + std::sin(a) * r * 0.84);
    }
    Outline(cr, r * 0.08);
    // The hands are one line that bends at the centre, so they meet without a gap.
    cairo_move_to(cr, cx, cy - r * 0.6);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.4, cy + r * 0.15);
    Outline(cr, r * 0.12);
}

// Adds a closed plus to the path and paints nothing. arm is the distance from the centre to an end
// and half is half a bar's thickness, so half must stay below arm for the shape to be a plus.
void PlusPath(cairo_t* cr, double cx, double cy, double arm, double half) {
    cairo_move_to(cr, cx - half, cy - arm);
    cairo_line_to(cr, cx + half, cy - arm);
    cairo_line_to(cr, cx + half, cy - half);
    cairo_line_to(cr, cx + arm, cy - half);
    cairo_line_to(cr, cx + arm, cy + half);
    cairo_line_to(cr, cx + half, cy + half);
    cairo_line_to(cr, cx + half, cy + arm);
    cairo_line_to(cr, cx - half, cy + arm);
    cairo_line_to(cr, cx - half, cy + half);
    cairo_line_to(cr, cx - arm, cy + half);
    cairo_line_to(cr, cx - arm, cy - half);
    cairo_line_to(cr, cx - half, cy - half);
    cairo_close_path(cr);
}

void DrawPlus(cairo_t* cr, double cx, double cy, double r, Rgb fill) {
    // The bars are 0.72 * r thick in total. The stroke adds another 0.08 * r outside, so the
    // picture is a little larger than r.
    PlusPath(cr, cx, cy, r, r * 0.36);
    FillVertical(cr, cy - r, cy + r, Lighter(fill, 0.5), fill);
    Outline(cr, r * 0.16);
}

// Draws from back to front: handles, base, stem, then cup. The cup covers the inner parts of the
// handles and the top of the stem, so the order must hold.
void DrawTrophy(cairo_t* cr, double cx, double cy, double h) {
    const Rgb gold = Hex(250, 196, 40), goldLight = Hex(255, 246, 170), goldDark = Hex(190, 120, 20);
    const double top = cy - h * 0.5, cupW = h * 0.34;
    // handles
    for (int s : {-1, 1}) {
        // Without a new subpath, cairo_arc would draw a line to the ring from any point the caller
        // left behind.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s * cupW * 0.95, top + h * 0.2, h * 0.12, 0, 2 * PI);
        Outline(cr, h * 0.075, INK);
        cairo_arc(cr, cx + s * cupW * 0.95, top + h * 0.2, h * 0.12, 0, 2 * PI);
        Outline(cr, h * 0.04, gold);
    }
    // base and stem
    RoundedRect(cr, cx - h * 0.24, cy + h * 0.36, h * 0.48, h * 0.13, h * 0.03);
    FillVertical(cr, cy + h * 0.36, cy + h * 0.5, Hex(120, 70, 40), Hex(70, 40, 20));
    Outline(cr, h * 0.03);
    // The stem starts at 0.52 * h below the top while the cup reaches down to 0.56 * h, so the
    // joint is hidden. It widens towards the base and ends exactly on the base's upper edge.
    cairo_move_to(cr, cx - h * 0.05, top + h * 0.52);
    cairo_line_to(cr, cx + h * 0.05, top + h * 0.52);
    cairo_line_to(cr, cx + h * 0.14, cy + h * 0.36);
    cairo_line_to(cr, cx - h * 0.14, cy + h * 0.36);
    cairo_close_path(cr);
    FillVertical(cr, top + h * 0.5, cy + h * 0.36, goldLight, goldDark);
    Outline(cr, h * 0.03);
    // cup
    cairo_move_to(cr, cx - cupW, top + h * 0.02);
    cairo_line_to(cr, cx + cupW, top + h * 0.02);
    cairo_curve_to(cr, cx + cupW, top + h * 0.38, cx + cupW * 0.4, top + h * 0.56, cx, top + h * 0.56);
    cairo_curve_to(cr, cx - cupW * 0.4, top + h * 0.56, cx - cupW, top + h * 0.38, cx - cupW, top + h * 0.02);
    cairo_close_path(cr);
    // The gradient runs sideways, so the y values do not matter. The bright stop at 0.35 puts the
    // highlight left of the middle and makes the cup look round.
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - cupW, 0, cx + cupW, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, goldDark.r, goldDark.g, goldDark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, goldLight.r, goldLight.g, goldLight.b);
    cairo_pattern_add_color_stop_rgb(p, 1, goldDark.r, goldDark.g, goldDark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Releasing the pattern here is fine because the context keeps its own reference while it is
    // the source.
    cairo_pattern_destroy(p);
    Outline(cr, h * 0.035);
    StarPath(cr, cx, top + h * 0.24, h * 0.13, h * 0.06, 5);
    SetColour(cr, Hex(255, 255, 230));
    cairo_fill_preserve(cr);
    Outline(cr, h * 0.015, goldDark);
}
