// The game's bitmap font (128 glyphs for codes 32..159 on 16 x 16 cells,
// each drawn on its handle at the cell centre) and the drawing API's plain
// default font (96 cells in one row with empty side columns).
#include <cmath>
#include <cstring>

#include "game/constants.h"
#include "game/presentation/font_metrics.h"
#include "tools/pictures/sheet.h"
#include "tools/pictures/style.h"
#include "tools/pictures/text.h"

namespace {

constexpr int GAME_FONT_COLUMNS = 16;

// The game lays text out with this advance and these per-letter corrections;
// each glyph is sized and placed for the box it gets.
constexpr double ADVANCE = FONT_ADVANCE;
constexpr double CAP_HEIGHT = 8;
constexpr double LETTER_GAP = 0.5;
constexpr double SYMBOL_WIDTH = 8;  // codes 128..159 may spill over their box
constexpr double SHADOW_OFFSET = 0.7;
constexpr double SHADOW_ALPHA = 0.75;

constexpr int FIRST_SYMBOL = 128;
// Extra symbols on codes 128..159, in order.
constexpr const char* SYMBOLS[] = {
    "\u00a9", "\u00ae", "\u2122", "\u2190", "\u2191", "\u2192", "\u2193", "\u2194",
    "\u2665", "\u2666", "\u2663", "\u2660", "\u2605", "\u2606", "\u25cf", "\u25cb",
    "\u25a0", "\u25a1", "\u25b2", "\u25bc", "\u25c0", "\u25b6", "\u266a", "\u266b",
    "\u2713", "\u2717", "\u00b0", "\u00b1", "\u00d7", "\u00f7", "\u20ac", "\u00a3"};
constexpr const char* DELETE_GLYPH = "\u2302";
constexpr int DELETE_CODE = 127;

// UTF-8 text of a code's glyph (empty for the space).
void GlyphText(int code, char out[8]) {
    if (code >= FIRST_SYMBOL) std::strcpy(out, SYMBOLS[code - FIRST_SYMBOL]);
    else if (code == DELETE_CODE) std::strcpy(out, DELETE_GLYPH);
    else if (code == ' ') out[0] = 0;
    else { out[0] = char(code); out[1] = 0; }
}

// Rounds a base-unit coordinate to whole device pixels so hinted glyphs
// stay crisp at every factor.
double Snap(double v, int factor) { return std::floor(v * factor + 0.5) / factor; }

void DrawGameGlyph(const Cell& cell) {
    const int code = FONT_FIRST_CHAR + cell.frame;
    char text[8];
    GlyphText(code, text);
    if (!text[0]) return;
    cairo_t* cr = cell.cr;
    const double size = CAP_HEIGHT / 0.729;  // DejaVu Sans Bold cap height is 0.729 em
    UseFont(cr, FontFile::SansBold, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    const double box = ADVANCE + FontAdvanceCorrection(code);
    const double maxInk = code >= FIRST_SYMBOL ? SYMBOL_WIDTH : box - LETTER_GAP;
    const double squeeze = e.width > maxInk ? maxInk / e.width : 1.0;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, size * squeeze, size);
    cairo_set_font_matrix(cr, &m);
    cairo_text_extents(cr, text, &e);

    // The ink sits in the middle of the glyph's advance box; the box starts
    // half a standard advance left of the handle.
    const double centreX = cell.w / 2 + (box - ADVANCE) / 2;
    const double x = Snap(centreX - e.x_bearing - e.width / 2, cell.factor);
    const double baseline = std::floor((cell.h / 2 + CAP_HEIGHT / 2) * cell.factor) / cell.factor;
    cairo_move_to(cr, x + SHADOW_OFFSET, baseline + SHADOW_OFFSET);
    SetColour(cr, INK, SHADOW_ALPHA);
    cairo_show_text(cr, text);
    cairo_move_to(cr, x, baseline);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_show_text(cr, text);
}

constexpr int DEFAULT_FONT_CELL_W = 10;
constexpr int DEFAULT_FONT_CELL_H = 16;
constexpr int DEFAULT_FONT_GLYPHS = 96;
constexpr int DEFAULT_FONT_PAD = 1;
constexpr double DEFAULT_FONT_SIZE = 11;
constexpr double DEFAULT_FONT_BASELINE = 12;

void DrawDefaultGlyph(const Cell& cell) {
    const int code = FONT_FIRST_CHAR + cell.frame;
    char text[8];
    GlyphText(code, text);
    if (!text[0]) return;
    cairo_t* cr = cell.cr;
    UseFont(cr, FontFile::SansMonoBold, DEFAULT_FONT_SIZE);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    const double squeeze = e.width > cell.w ? cell.w / e.width : 1.0;
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, DEFAULT_FONT_SIZE * squeeze, DEFAULT_FONT_SIZE);
    cairo_set_font_matrix(cr, &m);
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, Snap(cell.w / 2 - e.x_bearing - e.width / 2, cell.factor), DEFAULT_FONT_BASELINE);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_show_text(cr, text);
}

}  // namespace

void AddFontPictures(std::vector<PictureSpec>& out) {
    out.push_back(Sheet(PIC_FONT, GAME_FONT_COLUMNS, PngColour::GreyAlpha, DrawGameGlyph));

    PictureSpec plain = Sheet("vorp_font", DEFAULT_FONT_CELL_W, DEFAULT_FONT_CELL_H, DEFAULT_FONT_GLYPHS,
                              DEFAULT_FONT_GLYPHS, PngColour::GreyAlpha, DrawDefaultGlyph);
    plain.threeResolutions = false;
    plain.padX = DEFAULT_FONT_PAD;
    out.push_back(plain);
}
