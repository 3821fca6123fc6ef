// common/Testcard_Circle: the round centre of a television test card, shown
// behind the credits. common/KWOBLogo: the emblem of our studio, Quillmoth,
// shown on the loading screen, in the title's corner and in the credits.
#include <cmath>
#include <initializer_list>

#include "tools/pictures/sheet.h"
#include "tools/pictures/style.h"
#include "tools/pictures/text.h"

namespace {

constexpr int CELL = PIC_TESTCARD.cellW;
// Both drawings take their centre from the one MID, so differing cell sizes would put one of them
// off centre.
static_assert(PIC_MAKER_LOGO.cellW == CELL, "both studio pictures on one cell size");
constexpr double MID = CELL / 2.0;

void DrawTestcard(const Cell& cell) {
    cairo_t* cr = cell.cr;
    const double r = 124, grid = 16;
    Circle(cr, MID, MID, r);
    cairo_save(cr);
    // The preserved path lets the disc serve as both clip and grey fill. Until cairo_restore
    // everything drawn is cut to it, so the shapes below may run past the rim.
    cairo_clip_preserve(cr);
    SetColour(cr, Hex(128, 128, 128));
    cairo_fill(cr);
    for (double v = MID - grid * 8; v <= MID + grid * 8; v += grid) {
        cairo_move_to(cr, v, 0);
        cairo_line_to(cr, v, CELL);
        cairo_move_to(cr, 0, v);
        cairo_line_to(cr, CELL, v);
    }
    Outline(cr, 1.5, Rgb{1, 1, 1});
    // frequency gratings at the top
    const double gy = MID - 88, gh = 32;
    // Each band is 48 wide with bars and gaps of equal width: 2, 3.5, 5 and 6.5 units from left to
    // right.
    for (int band = 0; band < 4; ++band) {
        const double w = 2.0 + band * 1.5, x0 = MID - 96 + band * 48;
        for (double x = x0; x < x0 + 48; x += w * 2) {
            cairo_rectangle(cr, x, gy, w, gh);
        }
    }
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    // colour bars through the middle
    const Rgb bars[] = {Hex(255, 255, 255), Hex(255, 255, 0), Hex(0, 255, 255), Hex(0, 255, 0),
                        Hex(255, 0, 255), Hex(255, 0, 0), Hex(0, 0, 255), Hex(0, 0, 0)};
    const double barW = 2 * r / 8;
    for (int i = 0; i < 8; ++i) {
        // Bars are 248 / 8 = 31 wide; the extra 0.5 runs under the next bar so that no seam of
        // background shows between them.
        cairo_rectangle(cr, MID - r + i * barW, MID - 40, barW + 0.5, 56);
        SetColour(cr, bars[i]);
        cairo_fill(cr);
    }
    // grey step wedge below
    for (int i = 0; i < 6; ++i) {
        const double v = i / 5.0;
        cairo_rectangle(cr, MID - 96 + i * 32, MID + 24, 32.5, 28);
        SetColour(cr, Rgb{v, v, v});
        cairo_fill(cr);
    }
    cairo_rectangle(cr, MID - 120, MID + 60, 240, 22);
    SetColour(cr, Hex(20, 20, 20));
    cairo_fill(cr);
    UseFont(cr, FontFile::SansBold, 16);
    CentredTextPath(cr, "FUZEBRIX", MID, MID + 71);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    // Drops the clip, which would otherwise cut off the outer part of the rim strokes.
    cairo_restore(cr);
    // centre cross and rings
    cairo_move_to(cr, MID - 20, MID - 12);
    cairo_line_to(cr, MID + 20, MID - 12);
    cairo_move_to(cr, MID, MID - 32);
    cairo_line_to(cr, MID, MID + 8);
    Outline(cr, 2, Rgb{0, 0, 0});
    Circle(cr, MID, MID, r);
    Outline(cr, 4, Rgb{1, 1, 1});
    Circle(cr, MID, MID, r + 2);
    Outline(cr, 1.5, Rgb{0, 0, 0}, 0.7);
}

// A moth seen from above: four wings, a body and feathery antennae.
void Moth(cairo_t* cr, double cx, double cy, double s) {
    const Rgb wingTop = Hex(255, 196, 90), wingLow = Hex(236, 110, 60);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // A side of -1 mirrors the wing. Cairo transforms points as they are added, so the
        // finished path survives the restore; gradient and outline are then set in unscaled units
        // and multiply by s themselves.
        cairo_scale(cr, side * s, s);
        cairo_move_to(cr, 2, -4);
        cairo_curve_to(cr, 20, -26, 46, -24, 44, -8);
        cairo_curve_to(cr, 42, 4, 20, 6, 2, 2);
        cairo_close_path(cr);
        cairo_restore(cr);
        FillVertical(cr, cy - 26 * s, cy + 6 * s, Lighter(wingTop, 0.3), wingTop);
        Outline(cr, 2.2 * s);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, side * s, s);
        cairo_move_to(cr, 2, 4);
        cairo_curve_to(cr, 18, 6, 32, 14, 26, 26);
        cairo_curve_to(cr, 18, 34, 6, 22, 2, 10);
        cairo_close_path(cr);
        cairo_restore(cr);
        FillVertical(cr, cy, cy + 30 * s, wingLow, Darker(wingLow, 0.2));
        Outline(cr, 2.2 * s);
        // eye spots
        Circle(cr, cx + side * 26 * s, cy - 10 * s, 5 * s);
        SetColour(cr, Hex(60, 40, 90));
        cairo_fill(cr);
        Circle(cr, cx + side * 26 * s, cy - 10 * s, 2.2 * s);
        SetColour(cr, Hex(255, 250, 220));
        cairo_fill(cr);
        // antennae
        cairo_move_to(cr, cx + side * 1.5 * s, cy - 12 * s);
        cairo_curve_to(cr, cx + side * 4 * s, cy - 24 * s, cx + side * 10 * s, cy - 30 * s, cx + side * 16 * s, cy - 32 * s);
        Outline(cr, 2 * s, Hex(250, 240, 220));
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 4 * s);
    // Squeezing the circle makes an ellipse from cy - 10 * s to cy + 18 * s, the range its
    // gradient uses. Restoring before the outline keeps the line evenly thick, and drawing the
    // body last covers the wing roots.
    cairo_scale(cr, 0.45, 1);
    Circle(cr, 0, 0, 14 * s);
    cairo_restore(cr);
    FillVertical(cr, cy - 10 * s, cy + 18 * s, Hex(140, 110, 90), Hex(70, 50, 40));
    Outline(cr, 2 * s);
}

// The emblem keeps within 100 units of the centre: the loading screen draws it
// over its spinner and the light ring (radius 120) must stay visible.
constexpr double STUDIO_LOGO_SCALE = 0.8;

void DrawStudioLogo(const Cell& cell) {
    cairo_t* cr = cell.cr;
    // Moving the centre to the origin, scaling and moving back shrinks the art about MID, so the
    // code below uses full-size numbers: radius 124 comes out as 99.2.
    cairo_translate(cr, MID, MID);
    cairo_scale(cr, STUDIO_LOGO_SCALE, STUDIO_LOGO_SCALE);
    cairo_translate(cr, -MID, -MID);
    Circle(cr, MID, MID, 118);
    FillVertical(cr, 10, 246, Hex(44, 52, 110), Hex(18, 20, 52));
    Outline(cr, 5, Hex(250, 240, 220));
    Circle(cr, MID, MID, 124);
    Outline(cr, 3, INK, 0.9);
    Circle(cr, MID, MID, 108);
    Outline(cr, 1.5, Hex(255, 196, 90), 0.6);
    // a few stars around the moth
    Prng rng(42);
    for (int i = 0; i < 14; ++i) {
        const double a = rng.Range(0, 2 * PI), d = rng.Range(60, 100);
        // Heights are squashed to 0.6 about MID - 20, so star centres lie between MID - 80 and MID
        // + 40. The moth is drawn afterwards and covers those behind it.
        const double x = MID + std::cos(a) * d, y = MID - 20 + std::sin(a) * d * 0.6;
        StarPath(cr, x, y, rng.Range(1.5, 3.2), 0.8, 4);
        SetColour(cr, Hex(255, 250, 210), 0.8);
        cairo_fill(cr);
    }
    Moth(cr, MID, MID - 22, 1.55);
    UseFont(cr, FontFile::SansBold, 30);
    CentredTextPath(cr, "QUILLMOTH", MID, MID + 52);
    // Outlining uses up the path, so the lettering is copied first and appended again for the
    // fill, which hides the inner half of the 6-unit stroke.
    cairo_path_t* word = cairo_copy_path(cr);
    Outline(cr, 6, INK);
    cairo_append_path(cr, word);
    FillVertical(cr, MID + 38, MID + 66, Hex(255, 250, 235), Hex(255, 200, 110));
    // The gradient fill leaves its path in place; clearing it keeps the word out of the next
    // line's fill.
    cairo_new_path(cr);
    cairo_path_destroy(word);
    UseFont(cr, FontFile::SansBold, 14);
    CentredTextPath(cr, "G A M E S", MID, MID + 80);
    SetColour(cr, Hex(255, 196, 90));
    cairo_fill(cr);
}

}  // namespace

void AddStudioPictures(std::vector<PictureSpec>& out) {
    // The round art leaves the cell's corners unpainted, hence a colour type with alpha for both
    // pictures.
    out.push_back(
        Sheet(PIC_TESTCARD, SINGLE_FRAME, PngColour::Rgba, DrawTestcard));
    out.push_back(Sheet(PIC_MAKER_LOGO, SINGLE_FRAME, PngColour::Rgba, DrawStudioLogo));
}
