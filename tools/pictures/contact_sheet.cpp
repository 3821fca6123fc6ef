/*
 * Lays out all frames of a rendered picture on one page and writes it as a PNG. Each entry shows
 * the frame twice, on grey and on dark, with its number below. The factor chosen here must also be
 * the one the picture was rendered with, since frames are cut out by pixel position.
 */
#include "tools/pictures/contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/pictures/style.h"
#include "tools/pictures/text.h"

namespace {

constexpr int LARGEST_SHOWN_CELL = 128;
constexpr int GAP = 6;
constexpr int LABEL_HEIGHT = 14;
constexpr int TARGET_SHEET_WIDTH = 1400;
constexpr Rgb NEUTRAL_BACKDROP = Hex(128, 128, 128);
constexpr Rgb DARK_BACKDROP = Hex(24, 22, 34);
constexpr Rgb PAGE_COLOUR = Hex(60, 60, 66);
constexpr PngPacking SHEET_PACKING{PNG_FILTER_UP, 6, 0, false};

}  // namespace

// Keeps the last factor that fits, so it finds the largest only if FACTORS ascends. A 64 x 64 cell
// just fits at 2. If none fits, the result is 1.
int ContactSheetFactor(const PictureSpec& layout) {
    if (!layout.threeResolutions) return 1;
    int factor = 1;
    for (int f : FACTORS)
        if (std::max(layout.cellW, layout.cellH) * f <= LARGEST_SHOWN_CELL) factor = f;
    return factor;
}

bool WriteContactSheet(const PictureSpec& layout, const Canvas& picture, int factor, const std::string& path) {
    const int cw = layout.cellW * factor, ch = layout.cellH * factor;
    const int entryW = cw * 2 + GAP * 3, entryH = ch + LABEL_HEIGHT + GAP * 2;
    // At least one entry goes in a row, even if it is wider than the target. For 128-pixel cells
    // an entry is 274 wide, so five fit, and 16 frames need four rows.
    const int perRow = std::max(1, std::min(layout.frames, TARGET_SHEET_WIDTH / entryW));
    const int rows = (layout.frames + perRow - 1) / perRow;
    Canvas sheet(perRow * entryW, rows * entryH);
    cairo_t* cr = cairo_create(sheet.surface);
    SetColour(cr, PAGE_COLOUR);
    cairo_paint(cr);
    UseFont(cr, FontFile::SansBold, 11);
    for (int frame = 0; frame < layout.frames; ++frame) {
        const int ex = (frame % perRow) * entryW, ey = (frame / perRow) * entryH;
        const int sx = (frame % layout.columns) * cw, sy = (frame / layout.columns) * ch;
        for (int side = 0; side < 2; ++side) {
            const int x = ex + GAP + side * (cw + GAP), y = ey + GAP;
            cairo_rectangle(cr, x, y, cw, ch);
            SetColour(cr, side == 0 ? NEUTRAL_BACKDROP : DARK_BACKDROP);
            cairo_fill(cr);
            cairo_save(cr);
            cairo_rectangle(cr, x, y, cw, ch);
            cairo_clip(cr);
            // Shifts the whole picture so that this frame's corner lands on x, y; the clip hides
            // the other frames.
            cairo_set_source_surface(cr, picture.surface, x - sx, y - sy);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        char label[16];
        std::snprintf(label, sizeof label, "%d", frame);
        cairo_move_to(cr, ex + GAP, ey + GAP + ch + LABEL_HEIGHT - 3);
        SetColour(cr, Rgb{1, 1, 1});
        cairo_show_text(cr, label);
    }
    cairo_destroy(cr);
    cairo_surface_flush(sheet.surface);
    return WritePng(path, sheet.width, sheet.height, PngColour::Rgb, CanvasPixels(sheet, PngColour::Rgb),
                    SHEET_PACKING);
}
