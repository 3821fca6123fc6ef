// parts: 256 small particle sprites on 8 x 8 cells, white and grey so the
// colour the game tints them with shows. The game picks any frame for any
// particle, so each is a small bright shape: sparks, stars, chips of
// debris, smoke puffs, rings and streaks, mixed through the sheet.
#include <cmath>

#include "tools/pictures/sheet.h"
#include "tools/pictures/style.h"

namespace {

constexpr int CELL = PIC_PARTS.cellW;
constexpr int COLUMNS = 16;
constexpr double MID = CELL / 2.0;

enum Kind { KIND_SPARK, KIND_STAR, KIND_DEBRIS, KIND_PUFF, KIND_RING, KIND_STREAK, KIND_COUNT };

// A white glow around the cell's centre, fading out from `alpha`.
void Glow(cairo_t* cr, double r, double alpha) {
    const Rgb white{1, 1, 1};
    RadialDisc(cr, MID, MID, r, {{0, white, alpha}, {0.4, white, alpha * 0.6}, {1, white, 0}});
}

void DrawParticle(const Cell& cell) {
    cairo_t* cr = cell.cr;
    Prng rng(uint32_t(cell.frame) * 7919u + 17u);
    const Kind kind = Kind(cell.frame % KIND_COUNT);
    const double size = rng.Range(0.6, 1.0);
    const double grey = rng.Range(0.75, 1.0);
    switch (kind) {
        case KIND_SPARK:
            Glow(cr, 3.8 * size, 0.6);
            Circle(cr, MID, MID, 1.3 * size);
            SetColour(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
            break;
        case KIND_STAR:
            Glow(cr, 3 * size, 0.35);
            StarPath(cr, MID, MID, 3.7 * size, 1.2 * size, 4 + rng.Below(2), rng.Range(0, PI));
            SetColour(cr, Rgb{grey, grey, grey});
            cairo_fill(cr);
            break;
        case KIND_DEBRIS: {
            const int corners = 3 + rng.Below(3);
            cairo_new_sub_path(cr);
            for (int i = 0; i < corners; ++i) {
                const double a = i * 2 * PI / corners + rng.Range(-0.4, 0.4), r = rng.Range(1.8, 3.4) * size;
                cairo_line_to(cr, MID + std::cos(a) * r, MID + std::sin(a) * r);
            }
            cairo_close_path(cr);
            FillVertical(cr, 1, 7, Rgb{1, 1, 1}, Rgb{grey * 0.6, grey * 0.6, grey * 0.6});
            Outline(cr, 0.4, Rgb{0.3, 0.3, 0.3}, 0.8);
            break;
        }
        case KIND_PUFF:
            for (int i = 0; i < 3; ++i) {
                const double x = MID + rng.Range(-1.2, 1.2), y = MID + rng.Range(-1.2, 1.2);
                RadialDisc(cr, x, y, 2.6 * size, {{0, {grey, grey, grey}, 0.8}, {1, {grey, grey, grey}, 0}});
            }
            break;
        case KIND_RING:
            Circle(cr, MID, MID, 2.6 * size);
            Outline(cr, 0.9, Rgb{grey, grey, grey});
            break;
        case KIND_STREAK: {
            const double a = rng.Range(0, PI), len = 3.4 * size;
            cairo_move_to(cr, MID - std::cos(a) * len, MID - std::sin(a) * len);
            cairo_line_to(cr, MID + std::cos(a) * len, MID + std::sin(a) * len);
            Outline(cr, 1.1, Rgb{1, 1, 1}, 0.9);
            Circle(cr, MID + std::cos(a) * len * 0.6, MID + std::sin(a) * len * 0.6, 0.9);
            SetColour(cr, Rgb{1, 1, 1});
            cairo_fill(cr);
            break;
        }
        default: break;
    }
}

}  // namespace

void AddParticlePictures(std::vector<PictureSpec>& out) {
    out.push_back(Sheet(PIC_PARTS, COLUMNS, PngColour::GreyAlpha, DrawParticle));
}
