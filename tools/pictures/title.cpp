// logo: the game's name, "Fuzebrix", on 256 x 128. menu: frame 0 a large
// light picture the game lays over every screen at alpha 0.1 and three
// times its size (a watermark), frame 1 the winner's (silver) trophy; frames 2 and 3
// stay empty.
#include <cmath>

#include "tools/pictures/motifs.h"
#include "tools/pictures/sheet.h"
#include "tools/pictures/text.h"

namespace {

constexpr int LOGO_W = PIC_LOGO.cellW;
constexpr int MENU_CELL = PIC_MENU.cellW;
constexpr int MENU_COLUMNS = 2;

void BrickBand(cairo_t* cr, double x, double y, double w, double h) {
    RoundedRect(cr, x, y, w, h, 8);
    SetColour(cr, Hex(250, 220, 180));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    const double rowH = h / 3;
    for (int row = 0; row < 3; ++row)
        for (double bx = x - (row % 2) * 14; bx < x + w; bx += 28) {
            RoundedRect(cr, bx + 1.2, y + row * rowH + 1.2, 25.6, rowH - 2.4, 2);
            FillVertical(cr, y + row * rowH, y + (row + 1) * rowH, Hex(226, 104, 60), Hex(170, 60, 36));
            cairo_new_path(cr);
        }
    cairo_restore(cr);
    RoundedRect(cr, x, y, w, h, 8);
    Outline(cr, 3);
}

void DrawLogo(const Cell& cell) {
    cairo_t* cr = cell.cr;
    BrickBand(cr, 14, 40, 228, 60);
    UseFont(cr, FontFile::SansBold, 58, false);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 54, 62);
    cairo_set_font_matrix(cr, &m);
    CentredTextPath(cr, "Fuzebrix", 124, 64);
    cairo_path_t* word = cairo_copy_path(cr);
    Outline(cr, 9, INK);
    cairo_append_path(cr, word);
    FillVertical(cr, 36, 92, Hex(255, 248, 150), Hex(255, 120, 30));
    Outline(cr, 2, Hex(120, 40, 10));
    cairo_append_path(cr, word);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 30, LOGO_W, 18);
    SetColour(cr, Rgb{1, 1, 1}, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(word);
    DrawBomb(cr, 226, 96, 17, 0.8, 0);
    DrawSpark(cr, 30, 28, 7);
}

void DrawWatermark(cairo_t* cr) {
    const double mid = MENU_CELL / 2.0;
    // rays from the centre, a ring of bombs and a large bomb in the middle,
    // all in light greys so the screen colour shows through
    for (int i = 0; i < 24; ++i) {
        const double a = i * PI / 12;
        cairo_move_to(cr, mid, mid);
        cairo_line_to(cr, mid + std::cos(a - 0.06) * 200, mid + std::sin(a - 0.06) * 200);
        cairo_line_to(cr, mid + std::cos(a + 0.06) * 200, mid + std::sin(a + 0.06) * 200);
        cairo_close_path(cr);
    }
    SetColour(cr, Rgb{1, 1, 1}, 0.35);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * PI / 4 + PI / 8;
        const double x = mid + std::cos(a) * 92, y = mid + std::sin(a) * 92;
        Circle(cr, x, y, 10);
        SetColour(cr, Rgb{1, 1, 1}, 0.7);
        cairo_fill(cr);
    }
    Circle(cr, mid, mid + 8, 46);
    SetColour(cr, Rgb{1, 1, 1}, 0.85);
    cairo_fill(cr);
    RoundedRect(cr, mid + 14, mid - 44, 20, 16, 3);
    cairo_fill(cr);
    cairo_move_to(cr, mid + 26, mid - 44);
    cairo_curve_to(cr, mid + 30, mid - 62, mid + 44, mid - 64, mid + 50, mid - 70);
    Outline(cr, 6, Rgb{1, 1, 1}, 0.85);
    StarPath(cr, mid + 52, mid - 72, 14, 5, 8);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
}

void DrawTrophyFrame(cairo_t* cr) {
    const double mid = MENU_CELL / 2.0;
    for (int i = 0; i < 16; ++i) {  // a burst behind the cup
        const double a = i * PI / 8;
        cairo_move_to(cr, mid, mid);
        cairo_line_to(cr, mid + std::cos(a - 0.1) * 124, mid + std::sin(a - 0.1) * 124);
        cairo_line_to(cr, mid + std::cos(a + 0.1) * 124, mid + std::sin(a + 0.1) * 124);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(mid, mid, 10, mid, mid, 124);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    DrawTrophy(cr, mid, mid + 6, 190);
    DrawStarIcon(cr, mid - 86, mid - 70, 13, Hex(255, 220, 60));
    DrawStarIcon(cr, mid + 88, mid - 58, 10, Hex(255, 220, 60));
    DrawStarIcon(cr, mid + 74, mid + 78, 8, Hex(255, 220, 60));
}

void DrawMenu(const Cell& cell) {
    if (cell.frame == MENU_WATERMARK) DrawWatermark(cell.cr);
    else if (cell.frame == MENU_TROPHY) DrawTrophyFrame(cell.cr);
}

}  // namespace

void AddTitlePictures(std::vector<PictureSpec>& out) {
    out.push_back(Sheet(PIC_LOGO, SINGLE_FRAME, PngColour::Rgba, DrawLogo));
    // grey and alpha halve the largest sheet; the watermark is white anyway
    // and the trophy turns silver
    out.push_back(Sheet(PIC_MENU, MENU_COLUMNS, PngColour::GreyAlpha, DrawMenu));
}
