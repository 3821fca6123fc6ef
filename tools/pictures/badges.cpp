// BadgesA: 64 award badges in shades of silver. Eight emblems (bomb, flame, star, crown, coin,
// bolt, heart, clock) on eight medal shapes and metals, so no two match.
#include <cmath>
#include <cstdio>

#include "tools/pictures/motifs.h"
#include "tools/pictures/sheet.h"
#include "tools/pictures/text.h"

namespace {

constexpr int CELL = PIC_BADGES.cellW;
constexpr int COLUMNS = 8;
constexpr int EMBLEM_COUNT = 8;
constexpr double MID = CELL / 2.0;

enum Emblem {
    EMBLEM_BOMB,
    EMBLEM_FLAME,
    EMBLEM_STAR,
    EMBLEM_CROWN,
    EMBLEM_COIN,
    EMBLEM_BOLT,
    EMBLEM_HEART,
    EMBLEM_CLOCK
};

struct Medal {
    int corners;  // 0 round, otherwise polygon corners
    Rgb metal, face;
    bool ribbon;
};

const Medal MEDALS[EMBLEM_COUNT] = {
    {0, Hex(205, 127, 50), Hex(60, 110, 200), true},   // bronze
    {0, Hex(200, 205, 215), Hex(200, 60, 60), true},   // silver
    {0, Hex(250, 200, 50), Hex(40, 150, 90), true},    // gold
    {6, Hex(150, 230, 255), Hex(90, 60, 170), false},  // crystal hexagon
    {8, Hex(250, 200, 50), Hex(30, 40, 80), false},    // gold octagon
    {5, Hex(200, 205, 215), Hex(230, 120, 30), false}, // silver pentagon
    {0, Hex(255, 120, 170), Hex(70, 30, 90), false},   // pink disc
    {4, Hex(120, 230, 120), Hex(20, 80, 60), false},   // green diamond
};

void DrawEmblem(cairo_t* cr, int emblem) {
    switch (emblem) {
        case EMBLEM_BOMB: DrawBomb(cr, MID - 1, MID + 2, 10, 0.7, 0); break;
        case EMBLEM_FLAME: DrawFlameIcon(cr, MID, MID, 24); break;
        case EMBLEM_STAR: DrawStarIcon(cr, MID, MID, 12, Hex(255, 220, 60)); break;
        case EMBLEM_CROWN: DrawCrown(cr, MID, MID, 22, Hex(255, 210, 50)); break;
        case EMBLEM_COIN: DrawCoin(cr, MID, MID, 11); break;
        case EMBLEM_BOLT: DrawBolt(cr, MID, MID, 24, Hex(255, 230, 60)); break;
        case EMBLEM_HEART: DrawHeart(cr, MID, MID, 11, Hex(240, 50, 80)); break;
        default: DrawClock(cr, MID, MID, 11); break;
    }
}

void MedalPath(cairo_t* cr, const Medal& m, double r) {
    if (m.corners == 0) Circle(cr, MID, MID, r);
    else PolygonPath(cr, MID, MID, r, m.corners, m.corners == 4 ? 0 : 0);
}

void DrawBadge(const Cell& cell) {
    cairo_t* cr = cell.cr;
    const int emblem = cell.frame % EMBLEM_COUNT;
    const Medal& m = MEDALS[cell.frame / EMBLEM_COUNT];
    if (m.ribbon) {
        for (int s : {-1, 1}) {
            cairo_move_to(cr, MID + s * 4, MID + 14);
            cairo_line_to(cr, MID + s * 14, MID + 29);
            cairo_line_to(cr, MID + s * 9, MID + 27);
            cairo_line_to(cr, MID + s * 7, MID + 31);
            cairo_line_to(cr, MID - s * 2, MID + 16);
            cairo_close_path(cr);
            SetColour(cr, s < 0 ? Hex(220, 50, 60) : Hex(60, 90, 210));
            cairo_fill_preserve(cr);
            Outline(cr, 1.4);
        }
    }
    const double r = m.ribbon ? 22 : 26;
    const double cy = m.ribbon ? -3 : 0;
    cairo_save(cr);
    cairo_translate(cr, 0, cy);
    MedalPath(cr, m, r);
    FillVertical(cr, MID - r, MID + r, Lighter(m.metal, 0.5), Darker(m.metal, 0.3));
    Outline(cr, 2);
    MedalPath(cr, m, r * 0.78);
    FillVertical(cr, MID - r, MID + r, Lighter(m.face, 0.25), Darker(m.face, 0.3));
    Outline(cr, 1.2, Darker(m.metal, 0.4));
    // emblems shrink a little to fit the smaller ribbon medals
    cairo_translate(cr, MID, MID);
    cairo_scale(cr, r / 26 * 0.95, r / 26 * 0.95);
    cairo_translate(cr, -MID, -MID);
    DrawEmblem(cr, emblem);
    cairo_restore(cr);
    Shine(cr, MID - r * 0.4, MID + cy - r * 0.5, r * 0.35, r * 0.18, 0.55);
}

}  // namespace

void AddBadgePictures(std::vector<PictureSpec>& out) {
    // 64 large cells: grey and alpha keep the hd2 sheet cheap to decode
    out.push_back(Sheet(PIC_BADGES, COLUMNS, PngColour::GreyAlpha, DrawBadge));
}
