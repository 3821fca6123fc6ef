// world001: one row of block frames per arena theme. A frame is
// theme * 8 + cell code - 1: hard block (code 1), soft block (2), the last
// layer of a tough block (4), a tough block hit once (5) and a tough block (6).
// Hard blocks are dark, full and bevelled; soft blocks lighter, patterned and
// inset; tough blocks wear a metal frame with bolts that breaks away.
#include <cmath>
#include <initializer_list>

#include "game/constants.h"
#include "tools/pictures/sheet.h"
#include "tools/pictures/style.h"

namespace {

// Many coordinates below are plain numbers that assume a 32-unit cell, such as the centre at 16
// and the stripes' height of 32.
constexpr int CELL = PIC_WORLD.cellW;
constexpr int COLUMNS = 8;
constexpr int THEMES = THEME_COUNT;
constexpr int SOFT_SPARE = CELL_SOFT + 1;  // no cell takes code 3; its frame shows a soft block

// Picks the drawing routines; the colours come from Theme.
enum class Motif { Classic, Night, Garden, Retro, Platform, Candy };

// DrawBlock looks a theme up by its number, so the order of the rows in THEME_LOOKS is the order
// of the themes.
struct Theme {
    Motif motif;
    Rgb hard, hardRim;    // hard block body and its lit edge
    Rgb soft, softAccent; // soft block body and its pattern
    Rgb band;             // the tough block's frame
};

// Floors (the arena paints them): Classic (0,120,0), Night (30,30,80),
// Garden (40,100,40), Retro (140,140,40), QozPlat (60,30,0), Colourful (180,80,80).
const Theme THEME_LOOKS[THEMES] = {
    {Motif::Classic, Hex(150, 156, 170), Hex(236, 240, 248), Hex(206, 92, 48), Hex(244, 218, 176), Hex(96, 104, 122)},
    {Motif::Night, Hex(64, 76, 128), Hex(140, 210, 255), Hex(134, 92, 190), Hex(255, 222, 110), Hex(186, 196, 220)},
    {Motif::Garden, Hex(150, 138, 118), Hex(214, 206, 186), Hex(128, 204, 70), Hex(255, 130, 180), Hex(150, 96, 44)},
    {Motif::Retro, Hex(64, 64, 64), Hex(255, 255, 255), Hex(255, 85, 255), Hex(85, 255, 255), Hex(20, 20, 20)},
    {Motif::Platform, Hex(224, 168, 56), Hex(255, 236, 150), Hex(176, 112, 58), Hex(96, 206, 64), Hex(128, 132, 140)},
    {Motif::Candy, Hex(96, 60, 200), Hex(200, 190, 255), Hex(255, 232, 120), Hex(110, 220, 255), Hex(120, 40, 110)},
};

constexpr double FRONT_FACE = 5;  // the visible front side at the bottom of a block
// Margin on all four sides; a soft block is therefore 3 units smaller than its cell.
constexpr double SOFT_INSET = 1.5;
constexpr double BAND_WIDTH = 4.5;

// --- hard blocks ---------------------------------------------------------

void HardBody(cairo_t* cr, const Theme& t, double radius) {
    // The dark slab fills the full height first. The lit top then covers all but its lowest
    // FRONT_FACE units, which stay visible as the front.
    RoundedRect(cr, 0.5, 0.5, CELL - 1, CELL - 1, radius);
    SetColour(cr, Darker(t.hard, 0.45));
    cairo_fill(cr);
    RoundedRect(cr, 0.5, 0.5, CELL - 1, CELL - 1 - FRONT_FACE, radius);
    FillVertical(cr, 0, CELL - FRONT_FACE, Lighter(t.hard, 0.25), t.hard);
    // FillVertical keeps the path so that an Outline can follow it. With no outline here, the path
    // has to be dropped or it would still be there for the next stroke or fill.
    cairo_new_path(cr);
}

// Two open strokes share their end points: the first runs up the left side and along the top, the
// second down the right side and along the bottom. Both stop above the front face, so only the top
// looks bevelled.
void Bevel(cairo_t* cr, const Theme& t, double inset, double w) {
    // lit top and left edges, shaded inner square
    cairo_move_to(cr, inset, CELL - FRONT_FACE - inset);
    cairo_line_to(cr, inset, inset);
    cairo_line_to(cr, CELL - inset, inset);
    Outline(cr, w, t.hardRim, 0.9);
    cairo_move_to(cr, CELL - inset, inset);
    cairo_line_to(cr, CELL - inset, CELL - FRONT_FACE - inset);
    cairo_line_to(cr, inset, CELL - FRONT_FACE - inset);
    Outline(cr, w, Darker(t.hard, 0.35), 0.9);
}

void Rivet(cairo_t* cr, double x, double y, double r, Rgb c) {
    Circle(cr, x, y, r);
    FillBall(cr, x, y, r, Lighter(c, 0.7), Darker(c, 0.4));
    cairo_new_path(cr);
}

// Declared early because DrawHard needs it, while its definition sits with the other Retro helpers
// below.
void DrawPixelBlock(cairo_t* cr, Rgb body, Rgb light, Rgb dark, double x, double y, double w, double h);

// Each motif paints its own body and details; the thin ink outline after the switch is shared,
// with square corners for Retro.
void DrawHard(cairo_t* cr, const Theme& t) {
    switch (t.motif) {
        case Motif::Classic:
            HardBody(cr, t, 2);
            Bevel(cr, t, 2.5, 2);
            RoundedRect(cr, 9, 8, 14, 12, 1.5);
            // Dark above and light below, the reverse of the body's gradient, makes the plate look
            // sunken.
            FillVertical(cr, 8, 20, Darker(t.hard, 0.2), Lighter(t.hard, 0.1));
            Outline(cr, 1, Darker(t.hard, 0.4), 0.7);
            break;
        case Motif::Night:
            HardBody(cr, t, 3);
            RoundedRect(cr, 2, 2, CELL - 4, CELL - 4 - FRONT_FACE, 2.5);
            Outline(cr, 1.6, t.hardRim, 0.85);
            for (double x : {6.5, 25.5})
                for (double y : {6.5, 20.5}) Rivet(cr, x, y, 2, t.hardRim);
            // The groove lies at 13.5, midway between the rivet rows at 6.5 and 20.5 and in the
            // middle of the 27-unit top face.
            cairo_move_to(cr, 11, 13.5);
            cairo_line_to(cr, 21, 13.5);
            Outline(cr, 2.5, Darker(t.hard, 0.5), 0.8);
            break;
        case Motif::Garden: {
            HardBody(cr, t, 6);
            Bevel(cr, t, 3, 1.5);
            // moss on top and a few cracks
            cairo_move_to(cr, 1, 9);
            // The wavy lower edge runs left to right, then the path returns along the top of the
            // block and closes.
            cairo_curve_to(cr, 6, 3, 10, 10, 16, 5);
            cairo_curve_to(cr, 22, 1, 26, 9, 31, 6);
            cairo_line_to(cr, 31, 1);
            cairo_line_to(cr, 1, 1);
            cairo_close_path(cr);
            FillVertical(cr, 1, 10, Hex(150, 220, 90), Hex(60, 140, 50));
            cairo_new_path(cr);
            // Both cracks are separate pieces of one path, so a single Outline strokes them
            // together.
            cairo_move_to(cr, 8, 20);
            cairo_line_to(cr, 12, 16);
            cairo_line_to(cr, 11, 12);
            cairo_move_to(cr, 22, 22);
            cairo_line_to(cr, 24, 17);
            Outline(cr, 1.1, Darker(t.hard, 0.5), 0.8);
            break;
        }
        case Motif::Retro:
            // Skips HardBody, so this block has no front face and no gradients.
            DrawPixelBlock(cr, t.hard, t.hardRim, Hex(0, 0, 0), 0, 0, CELL, CELL);
            break;
        case Motif::Platform:
            HardBody(cr, t, 2);
            Bevel(cr, t, 2, 2);
            for (double x : {6, 26})
                for (double y : {6, 21}) Rivet(cr, x, y, 2.2, Darker(t.hard, 0.35));
            RoundedRect(cr, 10, 9, 12, 9, 1);
            SetColour(cr, Darker(t.hard, 0.25), 0.9);
            cairo_fill(cr);
            break;
        case Motif::Candy:
            HardBody(cr, t, 5);
            // Centred on the top face, not on the cell: (32 - 5) / 2 = 13.5.
            PolygonPath(cr, 16, 13.5, 10, 6);
            FillVertical(cr, 3, 24, Lighter(t.hard, 0.55), Darker(t.hard, 0.1));
            Outline(cr, 1.2, t.hardRim, 0.9);
            Shine(cr, 9, 6, 6, 3, 0.8);
            break;
    }
    RoundedRect(cr, 0.5, 0.5, CELL - 1, CELL - 1, t.motif == Motif::Retro ? 0 : 2.5);
    Outline(cr, 1, INK, 0.9);
}

// Retro pictures are flat colours on a grid of 2-unit pixels.
constexpr double RETRO_PIXEL = 2;

// cairo_rectangle adds to the current path, so the path must be empty on entry or the leftovers
// get this colour too. The fill empties it again.
void PixelRect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, c);
    cairo_fill(cr);
}

// Paints from the outside in, each rectangle covering part of the last. For a 32-unit block, a
// darker square of 20 units starts at 6 and a body square of 16 covers it from 8, leaving a ring
// one pixel wide.
void DrawPixelBlock(cairo_t* cr, Rgb body, Rgb light, Rgb dark, double x, double y, double w, double h) {
    const double p = RETRO_PIXEL;
    PixelRect(cr, x, y, w, h, dark);
    PixelRect(cr, x + p, y + p, w - 2 * p, h - 2 * p, body);
    PixelRect(cr, x + p, y + p, w - 2 * p, p, light);
    PixelRect(cr, x + p, y + p, p, h - 2 * p, light);
    PixelRect(cr, x + 3 * p, y + 3 * p, w - 6 * p, h - 6 * p, Mix(body, dark, 0.4));
    PixelRect(cr, x + 4 * p, y + 4 * p, w - 8 * p, h - 8 * p, body);
    PixelRect(cr, x + 4 * p, y + 4 * p, p, p, light);
}

// --- soft blocks ---------------------------------------------------------

void SoftShape(cairo_t* cr, double radius) {
    // Only adds the path; the caller fills, clips or outlines it.
    RoundedRect(cr, SOFT_INSET, SOFT_INSET, CELL - 2 * SOFT_INSET, CELL - 2 * SOFT_INSET, radius);
}

void Bricks(cairo_t* cr, const Theme& t) {
    SoftShape(cr, 2);
    // The whole shape gets the mortar colour first; the gaps left between the bricks let it show.
    SetColour(cr, t.softAccent);
    cairo_fill(cr);
    const double rowH = (CELL - 2 * SOFT_INSET) / 4;
    for (int row = 0; row < 4; ++row) {
        const double y = SOFT_INSET + row * rowH;
        // Odd rows start half a brick to the left, which staggers the joints.
        const double offset = (row % 2) ? -6 : 0;
        for (double x = SOFT_INSET + offset; x < CELL; x += 12) {
            // Bricks are cut off at the block's edges. In an odd row the first x is 1.5 - 6 =
            // -4.5, so the brick runs from 2.2 to 6.8 and only its right part is drawn.
            const double x0 = std::fmax(x + 0.7, SOFT_INSET + 0.7), x1 = std::fmin(x + 11.3, CELL - SOFT_INSET - 0.7);
            // The last step of an odd row, x = 31.5, gives 32.2 to 29.8, a negative width, and is
            // skipped.
            if (x1 <= x0) continue;
            RoundedRect(cr, x0, y + 0.7, x1 - x0, rowH - 1.4, 0.8);
            FillVertical(cr, y, y + rowH, Lighter(t.soft, 0.2), Darker(t.soft, 0.15));
            cairo_new_path(cr);
        }
    }
}

void NightCrate(cairo_t* cr, const Theme& t) {
    SoftShape(cr, 3);
    FillVertical(cr, 0, CELL, Lighter(t.soft, 0.15), Darker(t.soft, 0.2));
    cairo_new_path(cr);
    for (double x : {6.5, 17.5})
        for (double y : {6.5, 17.5}) {
            // A dark square of 8 units with a lit one of 6 on top leaves a frame one unit wide
            // around each pane.
            RoundedRect(cr, x, y, 8, 8, 1);
            SetColour(cr, Darker(t.soft, 0.5));
            cairo_fill(cr);
            RoundedRect(cr, x + 1, y + 1, 6, 6, 0.8);
            FillVertical(cr, y, y + 8, Lighter(t.softAccent, 0.4), t.softAccent);
            cairo_new_path(cr);
        }
}

void Hedge(cairo_t* cr, const Theme& t) {
    SoftShape(cr, 7);
    FillVertical(cr, 0, CELL, Lighter(t.soft, 0.2), Darker(t.soft, 0.35));
    cairo_new_path(cr);
    // The constant seed gives the same hedge on every run. Leaves and flowers draw from one
    // sequence, so changing the number of leaves or their draws also moves the flowers.
    Prng rng(7);
    for (int i = 0; i < 14; ++i) {  // leaves
        const double x = rng.Range(6, 26), y = rng.Range(5, 26), r = rng.Range(2.2, 3.6);
        Circle(cr, x, y, r);
        FillBall(cr, x, y, r, Lighter(t.soft, 0.35), Darker(t.soft, 0.2));
        cairo_new_path(cr);
    }
    for (int i = 0; i < 4; ++i) {  // flowers
        // The index becomes a 2 by 2 grid, shifted by up to one unit: i = 3 gives column 1 and row
        // 1, around (22, 21).
        const double x = 7 + (i % 2) * 15 + rng.Range(-1, 1), y = 8 + (i / 2) * 13 + rng.Range(-1, 1);
        StarPath(cr, x, y, 2.6, 1.2, 5, rng.Range(0, 1));
        SetColour(cr, t.softAccent);
        cairo_fill(cr);
        Circle(cr, x, y, 0.9);
        SetColour(cr, Hex(255, 240, 120));
        cairo_fill(cr);
    }
}

void PixelBricks(cairo_t* cr, const Theme& t) {
    const double p = RETRO_PIXEL;
    PixelRect(cr, p, p, CELL - 2 * p, CELL - 2 * p, Hex(0, 0, 0));
    for (int row = 0; row < 4; ++row) {
        // Rows start at 3, 10, 17 and 24. With bricks 6 units high, one black unit remains as the
        // joint between rows.
        const double y = p + row * 7 + p / 2;
        const double offset = (row % 2) ? -6 : 0;
        for (double x = p + offset; x < CELL - p; x += 12) {
            // Clamped to 4..28 to keep a black rim. The first brick of an odd row starts at x = -4
            // and is cut to 4..7.
            const double x0 = std::fmax(x + p / 2, 2 * p), x1 = std::fmin(x + 12 - p / 2, CELL - 2 * p);
            if (x1 <= x0) continue;
            PixelRect(cr, x0, y, x1 - x0, 6, t.soft);
            PixelRect(cr, x0, y, x1 - x0, 1.5, t.softAccent);
        }
    }
}

void GrassDirt(cairo_t* cr, const Theme& t) {
    SoftShape(cr, 3);
    FillVertical(cr, 0, CELL, Lighter(t.soft, 0.1), Darker(t.soft, 0.25));
    cairo_new_path(cr);
    Prng rng(11);
    for (int i = 0; i < 7; ++i) {  // pebbles
        // Heights start at 13, the lowest reach of the grass painted afterwards, so the cap does
        // not hide the pebbles.
        const double x = rng.Range(6, 26), y = rng.Range(13, 27);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.6, 1.0);
        Circle(cr, 0, 0, 1.1);
        // The scale turns the circle into a flat ellipse. cairo_restore undoes the scale but keeps
        // the path, which is then filled in its stretched shape.
        cairo_restore(cr);
        SetColour(cr, Darker(t.soft, 0.45), 0.8);
        cairo_fill(cr);
    }
    // grass cap with a wavy edge
    cairo_move_to(cr, SOFT_INSET, SOFT_INSET + 2);
    cairo_line_to(cr, SOFT_INSET, 10);
    for (int i = 0; i < 6; ++i) {
        // Six points at the middle of equal steps, by turns 13 and 10.5 deep; the first is at 1.5
        // + 0.5 * 29 / 6, about 3.9.
        const double x = SOFT_INSET + (i + 0.5) * (CELL - 2 * SOFT_INSET) / 6;
        cairo_line_to(cr, x, (i % 2) ? 10.5 : 13);
    }
    cairo_line_to(cr, CELL - SOFT_INSET, 10);
    cairo_line_to(cr, CELL - SOFT_INSET, SOFT_INSET + 2);
    // Both control points lie on the corner itself, which rounds it off to follow the body.
    cairo_curve_to(cr, CELL - SOFT_INSET, SOFT_INSET, CELL - SOFT_INSET, SOFT_INSET, CELL - 4, SOFT_INSET);
    cairo_line_to(cr, 4, SOFT_INSET);
    cairo_curve_to(cr, SOFT_INSET, SOFT_INSET, SOFT_INSET, SOFT_INSET, SOFT_INSET, SOFT_INSET + 2);
    cairo_close_path(cr);
    FillVertical(cr, 0, 13, Lighter(t.softAccent, 0.3), Darker(t.softAccent, 0.15));
    cairo_new_path(cr);
}

void Candy(cairo_t* cr, const Theme& t) {
    SoftShape(cr, 5);
    cairo_save(cr);
    // Clipping keeps the stripes inside the rounded shape, and preserving the path lets the base
    // colour fill it next.
    cairo_clip_preserve(cr);
    SetColour(cr, t.soft);
    cairo_fill(cr);
    // Stripes are 5 wide, 10 apart, and shift 32 to the left on the way down. The loop therefore
    // has to go well past the right edge: the one starting at 58 reaches the bottom at 26.
    for (double d = -32; d < 64; d += 10) {  // diagonal stripes
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + 5, 0);
        cairo_line_to(cr, d + 5 - 32, 32);
        cairo_line_to(cr, d - 32, 32);
        cairo_close_path(cr);
    }
    SetColour(cr, t.softAccent);
    cairo_fill(cr);
    // Removes the clip before the highlight is drawn.
    cairo_restore(cr);
    Shine(cr, 10, 8, 7, 4, 0.75);
}

// Paints plain soft blocks and also the base under the tough blocks' frames and cracks.
void DrawSoftBody(cairo_t* cr, const Theme& t) {
    switch (t.motif) {
        case Motif::Classic: Bricks(cr, t); break;
        case Motif::Night: NightCrate(cr, t); break;
        case Motif::Garden: Hedge(cr, t); break;
        case Motif::Retro: PixelBricks(cr, t); break;
        case Motif::Platform: GrassDirt(cr, t); break;
        case Motif::Candy: Candy(cr, t); break;
    }
    // bottom shade gives the block some depth
    SoftShape(cr, t.motif == Motif::Retro ? 0 : 3);
    // The shade runs from clear to 35% black over the lowest 9 units. Above that the gradient
    // carries on its clear first stop, so filling the whole shape leaves the upper part unchanged.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, CELL - 9, 0, CELL);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
    Outline(cr, 1, INK, 0.9);
}

// --- tough blocks --------------------------------------------------------

void Cracks(cairo_t* cr, int seed, int count, double alpha) {
    // Each crack is a random walk of three legs. The two damaged stages pass different seeds, so
    // the later cracks do not continue the earlier ones.
    Prng rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(8, 24), y = rng.Range(8, 24);
        cairo_move_to(cr, x, y);
        for (int k = 0; k < 3; ++k) {
            x += rng.Range(-5, 5);
            y += rng.Range(-5, 5);
            cairo_line_to(cr, x, y);
        }
    }
    // One stroke for all the cracks keeps crossings from turning darker where alpha is below 1.
    Outline(cr, 1.3, INK, alpha);
}

// Frame pieces: 0 top, 1 right, 2 bottom, 3 left.
void BandSide(cairo_t* cr, int side) {
    const double a = SOFT_INSET, b = CELL - SOFT_INSET, w = BAND_WIDTH;
    switch (side) {
        case 0: cairo_rectangle(cr, a, a, b - a, w); break;
        case 1: cairo_rectangle(cr, b - w, a, w, b - a); break;
        case 2: cairo_rectangle(cr, a, b - w, b - a, w); break;
        default: cairo_rectangle(cr, a, a, w, b - a); break;
    }
}

// Corners count clockwise from the top left, so bolt i sits where side i - 1 meets side i, and
// bolt 0 where left meets top. Bolts come after the sides to cover the overlaps at the corners.
void Band(cairo_t* cr, const Theme& t, const bool sides[4], const bool bolts[4]) {
    for (int s = 0; s < 4; ++s) {
        if (!sides[s]) continue;
        BandSide(cr, s);
        // The gradient spans the whole cell, so the separate sides are shaded as one frame.
        FillVertical(cr, 0, CELL, Lighter(t.band, 0.3), Darker(t.band, 0.2));
        Outline(cr, 0.9, INK, 0.85);
    }
    // Bolts sit on the middle line of the band: 1.5 + 2.25 = 3.75, and 28.25 on the far side.
    const double c0 = SOFT_INSET + BAND_WIDTH / 2, c1 = CELL - SOFT_INSET - BAND_WIDTH / 2;
    const double corners[4][2] = {{c0, c0}, {c1, c0}, {c1, c1}, {c0, c1}};
    for (int i = 0; i < 4; ++i)
        if (bolts[i]) {
            Rivet(cr, corners[i][0], corners[i][1], 2.6, Lighter(t.band, 0.35));
            // Rivet drops its path, so the circle is traced again for the outline.
            Circle(cr, corners[i][0], corners[i][1], 2.6);
            Outline(cr, 0.8, INK, 0.8);
        }
}

// What is left of the frame on the last layer: two corner brackets.
void Brackets(cairo_t* cr, const Theme& t) {
    const double a = SOFT_INSET + BAND_WIDTH / 2, b = CELL - a, len = 11;
    cairo_move_to(cr, a, a + len);
    cairo_line_to(cr, a, a);
    cairo_line_to(cr, a + len, a);
    cairo_move_to(cr, b, b - len);
    cairo_line_to(cr, b, b);
    cairo_line_to(cr, b - len, b);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    // Outline uses up the path, so a copy is kept for the second, narrower stroke. It leaves 0.8
    // units of ink showing on both sides; the copy must be destroyed by hand.
    cairo_path_t* path = cairo_copy_path(cr);
    Outline(cr, BAND_WIDTH + 1.6, INK, 0.9);
    cairo_append_path(cr, path);
    Outline(cr, BAND_WIDTH, Lighter(t.band, 0.15));
    cairo_path_destroy(path);
}

// Both diagonals are inked before either is coloured, so no ink line cuts across the crossing. The
// widths 4.5 and 2.8 leave a rim of 0.85.
void CrossStraps(cairo_t* cr, const Theme& t) {
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, 26, 26);
    cairo_move_to(cr, 26, 6);
    cairo_line_to(cr, 6, 26);
    Outline(cr, 4.5, INK, 0.9);
    cairo_move_to(cr, 6, 6);
    cairo_line_to(cr, 26, 26);
    cairo_move_to(cr, 26, 6);
    cairo_line_to(cr, 6, 26);
    Outline(cr, 2.8, Lighter(t.band, 0.2));
}

void DrawTough(cairo_t* cr, const Theme& t, int code) {
    DrawSoftBody(cr, t);
    if (code == CELL_TOUGH) {
        // The straps end at 6, the inner edge of the band (1.5 + 4.5), and go first so that the
        // band covers whatever sticks out.
        CrossStraps(cr, t);
        const bool sides[4] = {true, true, true, true}, bolts[4] = {true, true, true, true};
        Band(cr, t, sides, bolts);
    } else if (code == CELL_TOUGH_HIT) {
        Cracks(cr, 5, 2, 0.7);
        // The right side is gone, together with the two bolts that held it, top right and bottom
        // right.
        const bool sides[4] = {true, false, true, true}, bolts[4] = {true, false, false, true};
        Band(cr, t, sides, bolts);
    } else {
        Cracks(cr, 9, 3, 0.85);
        Brackets(cr, t);
        // No sides remain. The two bolts, top left and bottom right, land on the elbows of the
        // brackets, which use the same 3.75 offset.
        const bool sides[4] = {false, false, false, false}, bolts[4] = {true, false, true, false};
        Band(cr, t, sides, bolts);
    }
}

// Splits the frame number back into theme and cell code: with eight frames per theme, frame 13 is
// theme 1 and code 13 % 8 + 1 = 6, a whole tough block.
void DrawBlock(const Cell& cell) {
    const int theme = cell.frame / THEME_BLOCK_FRAMES;
    const int code = cell.frame % THEME_BLOCK_FRAMES + 1;
    // Keeps the lookup inside THEME_LOOKS; a frame beyond the last theme stays empty.
    if (theme >= THEMES) return;
    const Theme& t = THEME_LOOKS[theme];
    cairo_t* cr = cell.cr;
    switch (code) {
        case CELL_HARD: DrawHard(cr, t); break;
        case CELL_SOFT: case SOFT_SPARE: DrawSoftBody(cr, t); break;
        case CELL_SOFT_LAST: case CELL_TOUGH_HIT: case CELL_TOUGH: DrawTough(cr, t, code); break;
        default: break;  // codes 7 and 8 are never drawn
    }
}

}  // namespace

// The sheet needs colour as well as alpha, because the margin around soft blocks is left
// unpainted.
void AddBlockPictures(std::vector<PictureSpec>& out) {
    out.push_back(Sheet(PIC_WORLD, COLUMNS, PngColour::Rgba, DrawBlock));
}
