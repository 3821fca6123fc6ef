// explode: 8 rows of 8 flame frames. The game plays a row from its 8th frame
// to its 1st while the flame fades, turned to a random angle, so every frame
// is a roundish fireball without an up or down: big and white-hot at the
// end of the row, small, red and smoky at its start.
#include <cmath>

#include "tools/pictures/sheet.h"
#include "tools/pictures/style.h"

namespace {

constexpr int CELL = PIC_EXPLODE.cellW;
constexpr int FRAMES_PER_ROW = EXPLODE_FRAMES_PER_ROW;
constexpr double MID = CELL / 2.0;
constexpr int BLOBS = 11;

void DrawFlame(const Cell& cell) {
    cairo_t* cr = cell.cr;
    const int row = cell.frame / FRAMES_PER_ROW, step = cell.frame % FRAMES_PER_ROW;
    const double heat = step / double(FRAMES_PER_ROW - 1);  // 1 = fresh
    Prng rng(uint32_t(row * 97 + 13));
    double ox[BLOBS], oy[BLOBS], rr[BLOBS];
    for (int i = 0; i < BLOBS; ++i) {  // the row's shape, shared by all its frames
        const double a = rng.Range(0, 2 * PI), d = rng.Range(0, 1);
        ox[i] = std::cos(a) * d;
        oy[i] = std::sin(a) * d;
        rr[i] = rng.Range(0.45, 0.8);
    }
    Prng flicker(uint32_t(cell.frame * 31 + 7));
    const double reach = 7 + 10 * heat;   // spread of the blobs
    const double size = 6 + 10 * heat;    // radius of a blob

    // outer smoke and red fire
    const std::initializer_list<ColourStop> outer = {{0, {1.0, 0.45 + 0.2 * heat, 0.08}, 0.95},
                                                     {0.55, {0.85 - 0.35 * (1 - heat), 0.16, 0.05}, 0.75},
                                                     {1, {0.25, 0.08, 0.05}, 0}};
    for (int i = 0; i < BLOBS; ++i)
        RadialDisc(cr, MID + ox[i] * reach * 0.8 + flicker.Range(-1, 1),
                   MID + oy[i] * reach * 0.8 + flicker.Range(-1, 1), size * rr[i] * 1.35, outer);
    // hot yellow and white cores, added on top
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    const std::initializer_list<ColourStop> core = {{0, {1.0, 0.95, 0.7}, 0.25 + 0.6 * heat},
                                                    {0.6, {1.0, 0.7, 0.15}, 0.2 + 0.3 * heat},
                                                    {1, {1.0, 0.4, 0.0}, 0}};
    for (int i = 0; i < BLOBS; i += 2)
        RadialDisc(cr, MID + ox[i] * reach * 0.5, MID + oy[i] * reach * 0.5, size * rr[i], core);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // dark embers and smoke curls on the cooling frames
    if (heat < 0.5) {
        const Rgb smoke{0.2, 0.16, 0.16};
        for (int i = 0; i < 5; ++i)
            RadialDisc(cr, MID + rng.Range(-9, 9), MID + rng.Range(-9, 9), rng.Range(3, 6),
                       {{0, smoke, 0.5 * (1 - heat)}, {1, smoke, 0}});
    }
    for (int i = 0; i < 4 + int(heat * 4); ++i) {
        const double a = flicker.Range(0, 2 * PI), d = flicker.Range(reach * 0.6, reach * 1.1);
        Circle(cr, MID + std::cos(a) * d, MID + std::sin(a) * d, flicker.Range(0.6, 1.3));
        SetColour(cr, Hex(255, 230, 140), 0.9);
        cairo_fill(cr);
    }
}

}  // namespace

void AddFlamePictures(std::vector<PictureSpec>& out) {
    out.push_back(Sheet(PIC_EXPLODE, FRAMES_PER_ROW, PngColour::Rgba, DrawFlame));
}
