// chr001..chr020: twenty players, each with 16 frames on 64 x 64 cells:
// facing right (0..3), left (4..7), up (8..11) and down (12..15), four
// walking steps each. The arena draws a sprite at twice the cell size, so
// the figure fills the middle of its cell and its feet rest on the cell's
// lower edge of the arena square (y = 48).
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "tools/pictures/sheet.h"
#include "tools/pictures/style.h"

namespace {

constexpr int kCell = PIC_CHARACTER.cellW;
constexpr int kColumns = 4;
constexpr int kSteps = CHARACTER_STEPS;
constexpr int kCharacters = CHARACTER_IMAGES;
constexpr double kMidX = 32;

enum Facing { kRight = 0, kLeft = 1, kUp = 2, kDown = 3 };
enum class Hat { Helmet, Cap, Crown, Wizard, TopHat, Beanie, Antenna, Ears, Spikes, Horns };
enum class Face { Plain, Glasses, Visor, Moustache, Cheeks };

struct Character {
    Rgb suit, hat, skin;
    Hat hatKind;
    Face face;
};

constexpr Rgb kSkinLight = Hex(255, 220, 190), kSkinTan = Hex(236, 184, 140), kSkinBrown = Hex(180, 120, 80),
              kSkinDark = Hex(120, 76, 50), kSkinGreen = Hex(150, 230, 130), kSkinBlue = Hex(150, 200, 255);

const Character kCast[kCharacters] = {
    {Hex(240, 240, 250), Hex(235, 60, 60), kSkinLight, Hat::Helmet, Face::Plain},
    {Hex(40, 40, 50), Hex(70, 140, 255), kSkinTan, Hat::Helmet, Face::Visor},
    {Hex(60, 110, 240), Hex(250, 200, 40), kSkinBrown, Hat::Crown, Face::Plain},
    {Hex(230, 60, 60), Hex(40, 40, 60), kSkinLight, Hat::TopHat, Face::Moustache},
    {Hex(60, 190, 80), Hex(255, 150, 40), kSkinDark, Hat::Cap, Face::Plain},
    {Hex(150, 80, 220), Hex(90, 50, 170), kSkinLight, Hat::Wizard, Face::Glasses},
    {Hex(255, 160, 40), Hex(230, 60, 120), kSkinTan, Hat::Beanie, Face::Cheeks},
    {Hex(60, 200, 210), Hex(200, 210, 230), kSkinGreen, Hat::Antenna, Face::Plain},
    {Hex(250, 130, 180), Hex(255, 255, 255), kSkinLight, Hat::Ears, Face::Cheeks},
    {Hex(120, 80, 50), Hex(250, 80, 40), kSkinBrown, Hat::Spikes, Face::Plain},
    {Hex(120, 130, 150), Hex(230, 220, 200), kSkinTan, Hat::Horns, Face::Moustache},
    {Hex(255, 230, 60), Hex(40, 120, 220), kSkinDark, Hat::Cap, Face::Glasses},
    {Hex(230, 230, 240), Hex(200, 210, 230), kSkinLight, Hat::Crown, Face::Moustache},
    {Hex(240, 90, 40), Hex(255, 250, 240), kSkinDark, Hat::Beanie, Face::Plain},
    {Hex(80, 60, 160), Hex(255, 220, 80), kSkinBlue, Hat::Antenna, Face::Visor},
    {Hex(200, 40, 90), Hex(30, 30, 40), kSkinTan, Hat::Spikes, Face::Glasses},
    {Hex(110, 200, 60), Hex(120, 200, 255), kSkinLight, Hat::Wizard, Face::Plain},
    {Hex(60, 200, 170), Hex(240, 236, 220), kSkinBrown, Hat::TopHat, Face::Glasses},
    {Hex(250, 250, 250), Hex(60, 200, 90), kSkinGreen, Hat::Helmet, Face::Cheeks},
    {Hex(180, 150, 110), Hex(170, 100, 60), kSkinDark, Hat::Ears, Face::Plain},
};

constexpr double kHeadY = 23, kHeadR = 11.5;
constexpr double kBodyY = 38;
constexpr double kFootY = 46.5;

// Horizontal shift of face details: 0 front, +1 looking right.
struct View {
    Facing facing;
    double turn;  // 0 front/back, 1 side (drawn facing right)
    bool back;
    double phase;  // walking phase in radians
};

void Foot(cairo_t* cr, double x, double y, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.35, 1.0);
    Circle(cr, 0, 0, 3.2);
    cairo_restore(cr);
    FillVertical(cr, y - 3, y + 3, Lighter(c, 0.3), Darker(c, 0.2));
    Outline(cr, 1.3);
}

void Hand(cairo_t* cr, double x, double y, Rgb c) {
    Circle(cr, x, y, 2.9);
    FillBall(cr, x, y, 2.9, Lighter(c, 0.4), Darker(c, 0.1));
    Outline(cr, 1.2);
}

void Body(cairo_t* cr, const Character& ch, const View& v, double bob) {
    const double w = v.turn > 0 ? 15 : 18, y = kBodyY + bob;
    RoundedRect(cr, kMidX - w / 2, y - 7.5, w, 14, 5.5);
    FillVertical(cr, y - 7, y + 7, Lighter(ch.suit, 0.3), Darker(ch.suit, 0.25));
    Outline(cr, 1.4);
    // belt
    cairo_rectangle(cr, kMidX - w / 2 + 0.8, y + 1.2, w - 1.6, 2.4);
    SetColour(cr, Darker(ch.hat, 0.35));
    cairo_fill(cr);
    if (!v.back) {
        RoundedRect(cr, kMidX - 2 + v.turn * 4, y + 0.8, 4, 3.2, 0.6);
        SetColour(cr, Hex(255, 220, 90));
        cairo_fill(cr);
    }
}

void Eye(cairo_t* cr, double x, double y, double squash) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, squash, 1);
    Circle(cr, 0, 0, 2.3);
    cairo_restore(cr);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 0.8);
    Circle(cr, x + 0.5 * squash, y + 0.4, 1.25);
    SetColour(cr, kInk);
    cairo_fill(cr);
    Circle(cr, x + 0.1, y - 0.5, 0.45);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
}

void FaceDetails(cairo_t* cr, const Character& ch, const View& v, double hy) {
    const double shift = v.turn * 4.5, ey = hy + 1.5;
    const double squash = v.turn > 0 ? 0.75 : 1.0;
    if (ch.face == Face::Visor) {
        RoundedRect(cr, kMidX - 8 + shift, ey - 3, v.turn > 0 ? 12 : 16, 5.5, 2.5);
        FillVertical(cr, ey - 3, ey + 3, Hex(140, 240, 255), Hex(40, 120, 200));
        Outline(cr, 1.1);
        Shine(cr, kMidX - 4 + shift, ey - 1.5, 3, 1.2, 0.8);
    } else {
        if (v.turn == 0) {
            Eye(cr, kMidX - 4, ey, squash);
            Eye(cr, kMidX + 4, ey, squash);
        } else {
            Eye(cr, kMidX + 2.5 + shift * 0.6, ey, squash);
        }
        if (ch.face == Face::Glasses) {
            const double lens[2] = {v.turn == 0 ? kMidX - 4 : kMidX + 2.5 + shift * 0.6, kMidX + 4};
            for (int i = 0; i < (v.turn == 0 ? 2 : 1); ++i) {
                Circle(cr, lens[i], ey, 3.3);
                Outline(cr, 1.1);
            }
            if (v.turn == 0) {
                cairo_move_to(cr, kMidX - 0.8, ey);
                cairo_line_to(cr, kMidX + 0.8, ey);
                Outline(cr, 1.0);
            }
        }
    }
    const double my = hy + 7;
    if (ch.face == Face::Moustache) {
        cairo_move_to(cr, kMidX - 4 + shift, my - 1);
        cairo_curve_to(cr, kMidX - 2 + shift, my - 2.5, kMidX + shift, my - 1.5, kMidX + shift, my - 1);
        cairo_curve_to(cr, kMidX + shift, my - 1.5, kMidX + 2 + shift, my - 2.5, kMidX + 4 + shift, my - 1);
        cairo_curve_to(cr, kMidX + 2 + shift, my + 0.5, kMidX + shift, my, kMidX - 4 + shift, my - 1);
        SetColour(cr, Hex(70, 40, 20));
        cairo_fill(cr);
    } else {
        cairo_arc(cr, kMidX + shift, my - 2.2, 2.2, 0.3, kPi - 0.3);
        Outline(cr, 1.0);
    }
    if (ch.face == Face::Cheeks) {
        for (double x : {kMidX - 6.5 + shift, kMidX + 6.5 + shift}) {
            if (v.turn > 0 && x < kMidX) continue;
            Circle(cr, x, hy + 4.5, 1.6);
            SetColour(cr, Hex(255, 110, 120), 0.7);
            cairo_fill(cr);
        }
    }
}

void HatShape(cairo_t* cr, const Character& ch, const View& v, double hy) {
    const Rgb c = ch.hat;
    const double top = hy - kHeadR, side = v.turn * 2;
    switch (ch.hatKind) {
        case Hat::Helmet:
            cairo_arc(cr, kMidX, hy, kHeadR + 0.8, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillVertical(cr, top, hy, Lighter(c, 0.35), Darker(c, 0.2));
            Outline(cr, 1.3);
            cairo_move_to(cr, kMidX + side, top - 0.5);
            cairo_line_to(cr, kMidX + side, hy);
            Outline(cr, 2.2, Lighter(c, 0.7), 0.9);
            Circle(cr, kMidX + side, top - 1.5, 2.4);
            FillBall(cr, kMidX + side, top - 1.5, 2.4, Hex(255, 255, 200), Hex(250, 190, 40));
            Outline(cr, 1);
            break;
        case Hat::Cap: {
            cairo_arc(cr, kMidX, hy - 2, kHeadR, kPi * 1.05, kPi * 1.95);
            cairo_close_path(cr);
            FillVertical(cr, top, hy, Lighter(c, 0.3), Darker(c, 0.2));
            Outline(cr, 1.3);
            if (!v.back) {
                const double bx = kMidX + v.turn * 9;
                cairo_save(cr);
                cairo_translate(cr, bx, hy - 4);
                cairo_scale(cr, v.turn > 0 ? 0.9 : 1.3, 0.35);
                Circle(cr, 0, 0, 7);
                cairo_restore(cr);
                SetColour(cr, Darker(c, 0.2));
                cairo_fill_preserve(cr);
                Outline(cr, 1.1);
            }
            break;
        }
        case Hat::Crown: {
            const double y0 = top - 5, y1 = top + 4, w = 9;
            cairo_move_to(cr, kMidX - w, y1);
            cairo_line_to(cr, kMidX - w, y0 + 1);
            cairo_line_to(cr, kMidX - w / 2, y0 + 5);
            cairo_line_to(cr, kMidX, y0 - 1);
            cairo_line_to(cr, kMidX + w / 2, y0 + 5);
            cairo_line_to(cr, kMidX + w, y0 + 1);
            cairo_line_to(cr, kMidX + w, y1);
            cairo_close_path(cr);
            FillVertical(cr, y0, y1, Lighter(c, 0.5), Darker(c, 0.15));
            Outline(cr, 1.2);
            Circle(cr, kMidX + side, y1 - 2.5, 1.5);
            SetColour(cr, Hex(240, 50, 80));
            cairo_fill(cr);
            break;
        }
        case Hat::Wizard:
            cairo_move_to(cr, kMidX - 12, top + 5);
            cairo_line_to(cr, kMidX + 3 + side * 2, top - 12);
            cairo_line_to(cr, kMidX + 12, top + 5);
            cairo_curve_to(cr, kMidX + 6, top + 7, kMidX - 6, top + 7, kMidX - 12, top + 5);
            cairo_close_path(cr);
            FillVertical(cr, top - 12, top + 6, Lighter(c, 0.35), Darker(c, 0.2));
            Outline(cr, 1.3);
            StarPath(cr, kMidX - 1 + side, top - 1, 2.6, 1.1, 5);
            SetColour(cr, Hex(255, 240, 120));
            cairo_fill(cr);
            break;
        case Hat::TopHat:
            cairo_save(cr);
            cairo_translate(cr, kMidX, top + 3.5);
            cairo_scale(cr, 1.0, 0.3);
            Circle(cr, 0, 0, 12);
            cairo_restore(cr);
            SetColour(cr, Darker(c, 0.1));
            cairo_fill_preserve(cr);
            Outline(cr, 1.2);
            RoundedRect(cr, kMidX - 7, top - 9, 14, 12.5, 1.5);
            FillVertical(cr, top - 9, top + 4, Lighter(c, 0.3), c);
            Outline(cr, 1.2);
            cairo_rectangle(cr, kMidX - 6.3, top, 12.6, 2.4);
            SetColour(cr, Hex(220, 40, 60));
            cairo_fill(cr);
            break;
        case Hat::Beanie:
            cairo_arc(cr, kMidX, hy - 1, kHeadR + 0.5, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillVertical(cr, top, hy, Lighter(c, 0.3), Darker(c, 0.2));
            Outline(cr, 1.3);
            RoundedRect(cr, kMidX - kHeadR - 0.8, hy - 4.5, 2 * kHeadR + 1.6, 4, 1.5);
            SetColour(cr, Darker(c, 0.25));
            cairo_fill_preserve(cr);
            Outline(cr, 1.1);
            Circle(cr, kMidX + side, top - 2.5, 3.2);
            FillBall(cr, kMidX + side, top - 2.5, 3.2, Rgb{1, 1, 1}, Hex(210, 210, 230));
            Outline(cr, 1.1);
            break;
        case Hat::Antenna:
            for (int s : {-1, 1}) {
                const double bx = kMidX + s * 5 + side, tx = kMidX + s * 8 + side * 1.5;
                cairo_move_to(cr, bx, top + 2);
                cairo_line_to(cr, tx, top - 7);
                Outline(cr, 1.4);
                Circle(cr, tx, top - 7, 2.4);
                FillBall(cr, tx, top - 7, 2.4, Lighter(c, 0.6), c);
                Outline(cr, 1);
            }
            break;
        case Hat::Ears:
            for (int s : {-1, 1}) {
                const double bx = kMidX + s * 6.5 + side;
                cairo_move_to(cr, bx - 3.5, top + 4);
                cairo_line_to(cr, bx + s * 2.5, top - 8);
                cairo_line_to(cr, bx + 3.5, top + 4);
                cairo_close_path(cr);
                FillVertical(cr, top - 8, top + 4, Lighter(c, 0.2), Darker(c, 0.15));
                Outline(cr, 1.2);
                cairo_move_to(cr, bx - 1.5, top + 3);
                cairo_line_to(cr, bx + s * 2, top - 4.5);
                cairo_line_to(cr, bx + 1.5, top + 3);
                cairo_close_path(cr);
                SetColour(cr, Hex(255, 160, 190));
                cairo_fill(cr);
            }
            break;
        case Hat::Spikes:
            cairo_move_to(cr, kMidX - kHeadR, hy - 2);
            for (int i = 0; i <= 4; ++i) {
                const double x = kMidX - 8 + i * 4 + side;
                cairo_line_to(cr, x - 2, top + 3);
                cairo_line_to(cr, x + 1.5, top - 5 - (i % 2) * 2.5);
            }
            cairo_line_to(cr, kMidX + kHeadR, hy - 2);
            cairo_arc_negative(cr, kMidX, hy - 1, kHeadR, 0, kPi);
            cairo_close_path(cr);
            FillVertical(cr, top - 7, hy, Lighter(c, 0.35), Darker(c, 0.2));
            Outline(cr, 1.2);
            break;
        case Hat::Horns:
            cairo_arc(cr, kMidX, hy - 1, kHeadR + 0.6, kPi, 2 * kPi);
            cairo_close_path(cr);
            FillVertical(cr, top, hy, Hex(200, 200, 215), Hex(120, 120, 140));
            Outline(cr, 1.3);
            for (int s : {-1, 1}) {
                const double bx = kMidX + s * 9;
                cairo_move_to(cr, bx, hy - 6);
                cairo_curve_to(cr, bx + s * 5, hy - 8, bx + s * 6, top - 2, bx + s * 3, top - 6);
                cairo_curve_to(cr, bx + s * 3, top - 1, bx + s * 1, hy - 9, bx - s * 2, hy - 8);
                cairo_close_path(cr);
                FillVertical(cr, top - 6, hy - 5, Lighter(c, 0.3), Darker(c, 0.2));
                Outline(cr, 1.1);
            }
            break;
    }
}

void Head(cairo_t* cr, const Character& ch, const View& v, double hy) {
    Circle(cr, kMidX, hy, kHeadR);
    const Rgb back = Darker(ch.hat, 0.1);
    if (v.back) FillBall(cr, kMidX, hy, kHeadR, Lighter(back, 0.3), Darker(back, 0.3));
    else FillBall(cr, kMidX, hy, kHeadR, Lighter(ch.skin, 0.35), Darker(ch.skin, 0.12));
    Outline(cr, 1.4);
    if (!v.back) FaceDetails(cr, ch, v, hy);
    HatShape(cr, ch, v, hy);
}

void DrawFigure(cairo_t* cr, const Character& ch, const View& v) {
    const double swing = std::sin(v.phase);
    const double bob = -std::fabs(std::sin(v.phase)) * 1.2;
    DropShadow(cr, kMidX, kFootY + 2.5, 11, 3.2, 0.45);
    const Rgb shoe = Darker(ch.hat, 0.25);
    if (v.turn > 0) {
        // side view: feet and arm swing along the walking direction
        Foot(cr, kMidX - swing * 4.5 - 1, kFootY - std::fmax(0, swing) * 1.5, Darker(shoe, 0.2));
        Hand(cr, kMidX - swing * 4 - 3, kBodyY + bob + 1, Darker(ch.skin, 0.15));
        Body(cr, ch, v, bob);
        Foot(cr, kMidX + swing * 4.5 + 1, kFootY - std::fmax(0, -swing) * 1.5, shoe);
        Head(cr, ch, v, kHeadY + bob);
        Hand(cr, kMidX + swing * 4 + 1, kBodyY + bob + 1, ch.skin);
    } else {
        Foot(cr, kMidX - 5, kFootY - std::fmax(0, swing) * 2, shoe);
        Foot(cr, kMidX + 5, kFootY - std::fmax(0, -swing) * 2, shoe);
        Body(cr, ch, v, bob);
        Hand(cr, kMidX - 11, kBodyY + bob + swing * 2, ch.skin);
        Hand(cr, kMidX + 11, kBodyY + bob - swing * 2, ch.skin);
        Head(cr, ch, v, kHeadY + bob);
    }
}

template <int N>
void DrawCharacterFrame(const Cell& cell) {
    const Character& ch = kCast[N];
    const Facing facing = Facing(cell.frame / kSteps);
    View v{facing, facing == kRight || facing == kLeft ? 1.0 : 0.0, facing == kUp,
           (cell.frame % kSteps) * kPi / 2};
    cairo_t* cr = cell.cr;
    if (facing == kLeft) {  // mirror of facing right
        cairo_translate(cr, kCell, 0);
        cairo_scale(cr, -1, 1);
    }
    DrawFigure(cr, ch, v);
}

template <int... N>
void AddAll(std::vector<PictureSpec>& out, std::integer_sequence<int, N...>) {
    constexpr DrawFrame drawers[] = {DrawCharacterFrame<N>...};
    for (int i = 0; i < kCharacters; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%03d", PIC_CHARACTER.name, i + 1);
        PictureLayout layout = PIC_CHARACTER;
        layout.name = name;
        out.push_back(Sheet(layout, kColumns, PngColour::Rgba, drawers[i]));
    }
}

}  // namespace

void AddCharacterPictures(std::vector<PictureSpec>& out) {
    AddAll(out, std::make_integer_sequence<int, kCharacters>{});
}
