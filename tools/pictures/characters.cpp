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

// The mirroring for the left-facing frames uses this width. MID_X has to be half of it, or those
// frames would sit off centre.
constexpr int CELL = PIC_CHARACTER.cellW;
constexpr int COLUMNS = 4;
constexpr int STEPS = CHARACTER_STEPS;
constexpr int CAST_SIZE = CHARACTER_IMAGES;
constexpr double MID_X = 32;

// The values are the frame number divided by the steps per direction, so their order must match
// the order of the frame groups.
enum Facing { FACING_RIGHT = 0, FACING_LEFT = 1, FACING_UP = 2, FACING_DOWN = 3 };
enum class Hat { Helmet, Cap, Crown, Wizard, TopHat, Beanie, Antenna, Ears, Spikes, Horns };
// Visor replaces the eyes and Moustache replaces the mouth. Glasses and Cheeks are drawn in
// addition to both.
enum class Face { Plain, Glasses, Visor, Moustache, Cheeks };

// The hat colour also tints the belt, the shoes and the back of the head, so changing it alters
// more than the hat.
struct Character {
    Rgb suit, hat, skin;
    Hat hatKind;
    Face face;
};

constexpr Rgb SKIN_LIGHT = Hex(255, 220, 190), SKIN_TAN = Hex(236, 184, 140), SKIN_BROWN = Hex(180, 120, 80),
              SKIN_DARK = Hex(120, 76, 50), SKIN_GREEN = Hex(150, 230, 130), SKIN_BLUE = Hex(150, 200, 255);

// The position in this table decides the picture's number: index 0 becomes 001. Reordering rows
// therefore gives players different picture names.
const Character CAST[CAST_SIZE] = {
    {Hex(240, 240, 250), Hex(235, 60, 60), SKIN_LIGHT, Hat::Helmet, Face::Plain},
    {Hex(40, 40, 50), Hex(70, 140, 255), SKIN_TAN, Hat::Helmet, Face::Visor},
    {Hex(60, 110, 240), Hex(250, 200, 40), SKIN_BROWN, Hat::Crown, Face::Plain},
    {Hex(230, 60, 60), Hex(40, 40, 60), SKIN_LIGHT, Hat::TopHat, Face::Moustache},
    {Hex(60, 190, 80), Hex(255, 150, 40), SKIN_DARK, Hat::Cap, Face::Plain},
    {Hex(150, 80, 220), Hex(90, 50, 170), SKIN_LIGHT, Hat::Wizard, Face::Glasses},
    {Hex(255, 160, 40), Hex(230, 60, 120), SKIN_TAN, Hat::Beanie, Face::Cheeks},
    {Hex(60, 200, 210), Hex(200, 210, 230), SKIN_GREEN, Hat::Antenna, Face::Plain},
    {Hex(250, 130, 180), Hex(255, 255, 255), SKIN_LIGHT, Hat::Ears, Face::Cheeks},
    {Hex(120, 80, 50), Hex(250, 80, 40), SKIN_BROWN, Hat::Spikes, Face::Plain},
    {Hex(120, 130, 150), Hex(230, 220, 200), SKIN_TAN, Hat::Horns, Face::Moustache},
    {Hex(255, 230, 60), Hex(40, 120, 220), SKIN_DARK, Hat::Cap, Face::Glasses},
    {Hex(230, 230, 240), Hex(200, 210, 230), SKIN_LIGHT, Hat::Crown, Face::Moustache},
    {Hex(240, 90, 40), Hex(255, 250, 240), SKIN_DARK, Hat::Beanie, Face::Plain},
    {Hex(80, 60, 160), Hex(255, 220, 80), SKIN_BLUE, Hat::Antenna, Face::Visor},
    {Hex(200, 40, 90), Hex(30, 30, 40), SKIN_TAN, Hat::Spikes, Face::Glasses},
    {Hex(110, 200, 60), Hex(120, 200, 255), SKIN_LIGHT, Hat::Wizard, Face::Plain},
    {Hex(60, 200, 170), Hex(240, 236, 220), SKIN_BROWN, Hat::TopHat, Face::Glasses},
    {Hex(250, 250, 250), Hex(60, 200, 90), SKIN_GREEN, Hat::Helmet, Face::Cheeks},
    {Hex(180, 150, 110), Hex(170, 100, 60), SKIN_DARK, Hat::Ears, Face::Plain},
};

// With no bob the head reaches down to y = 34.5 and the body starts at 30.5. The overlap hides the
// neck, because the head is drawn after the body.
constexpr double HEAD_Y = 23, HEAD_R = 11.5;
constexpr double BODY_Y = 38;
constexpr double FOOT_Y = 46.5;

// Horizontal shift of face details: 0 front, +1 looking right.
struct View {
    Facing facing;
    double turn;  // 0 front/back, 1 side (drawn facing right)
    bool back;
    double phase;  // walking phase in radians
};

// Scaling a circle gives an ellipse 4.32 wide and 3.2 high from its centre. The scale is dropped
// before the outline is drawn, so the line keeps an even thickness.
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

// The side view is narrower, 15 units instead of 18. The belt is inset by 0.8 on both sides to
// stay within the body's outline.
void Body(cairo_t* cr, const Character& ch, const View& v, double bob) {
    const double w = v.turn > 0 ? 15 : 18, y = BODY_Y + bob;
    RoundedRect(cr, MID_X - w / 2, y - 7.5, w, 14, 5.5);
    FillVertical(cr, y - 7, y + 7, Lighter(ch.suit, 0.3), Darker(ch.suit, 0.25));
    Outline(cr, 1.4);
    // belt
    cairo_rectangle(cr, MID_X - w / 2 + 0.8, y + 1.2, w - 1.6, 2.4);
    SetColour(cr, Darker(ch.hat, 0.35));
    cairo_fill(cr);
    // The buckle is left out from behind. From the side it moves 4 units forward to x = 34..38,
    // still inside the body's right edge at 39.5.
    if (!v.back) {
        RoundedRect(cr, MID_X - 2 + v.turn * 4, y + 0.8, 4, 3.2, 0.6);
        SetColour(cr, Hex(255, 220, 90));
        cairo_fill(cr);
    }
}

// Paints the white, then the pupil, then a small highlight, each over the last. squash narrows the
// white for the side view, and restoring before the outline keeps that line from being narrowed
// too.
void Eye(cairo_t* cr, double x, double y, double squash) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, squash, 1);
    Circle(cr, 0, 0, 2.3);
    cairo_restore(cr);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 0.8);
    // The pupil's offset shrinks with squash so that it stays within the narrowed white: at 0.75
    // it reaches 1.625 from the centre and the white reaches 1.725.
    Circle(cr, x + 0.5 * squash, y + 0.4, 1.25);
    SetColour(cr, INK);
    cairo_fill(cr);
    Circle(cr, x + 0.1, y - 0.5, 0.45);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
}

// Handles only the front and side views; Head skips it when the figure is seen from behind. In the
// side view most details move 4.5 units towards the walking direction, which is right until the
// mirroring.
void FaceDetails(cairo_t* cr, const Character& ch, const View& v, double hy) {
    const double shift = v.turn * 4.5, ey = hy + 1.5;
    const double squash = v.turn > 0 ? 0.75 : 1.0;
    if (ch.face == Face::Visor) {
        // The visor spans x = 24..40 from the front and 28.5..40.5 from the side, where it is
        // shortened so it doesn't stick out past the head.
        RoundedRect(cr, MID_X - 8 + shift, ey - 3, v.turn > 0 ? 12 : 16, 5.5, 2.5);
        FillVertical(cr, ey - 3, ey + 3, Hex(140, 240, 255), Hex(40, 120, 200));
        Outline(cr, 1.1);
        Shine(cr, MID_X - 4 + shift, ey - 1.5, 3, 1.2, 0.8);
    } else {
        if (v.turn == 0) {
            Eye(cr, MID_X - 4, ey, squash);
            Eye(cr, MID_X + 4, ey, squash);
        } else {
            // From the side a single eye is visible, at x = 32 + 2.5 + 2.7 = 37.2. The lens below
            // repeats this formula, so the two must be changed together.
            Eye(cr, MID_X + 2.5 + shift * 0.6, ey, squash);
        }
        if (ch.face == Face::Glasses) {
            // The second entry is used only in the front view, because the loop stops after one
            // lens from the side.
            const double lens[2] = {v.turn == 0 ? MID_X - 4 : MID_X + 2.5 + shift * 0.6, MID_X + 4};
            for (int i = 0; i < (v.turn == 0 ? 2 : 1); ++i) {
                Circle(cr, lens[i], ey, 3.3);
                Outline(cr, 1.1);
            }
            if (v.turn == 0) {
                // The bridge runs from 31.2 to 32.8 and just overlaps the lens edges at 31.3 and
                // 32.7, leaving no gap.
                cairo_move_to(cr, MID_X - 0.8, ey);
                cairo_line_to(cr, MID_X + 0.8, ey);
                Outline(cr, 1.0);
            }
        }
    }
    const double my = hy + 7;
    if (ch.face == Face::Moustache) {
        cairo_move_to(cr, MID_X - 4 + shift, my - 1);
        // The third curve ends where the first began, so the shape is closed without an extra
        // line.
        cairo_curve_to(cr, MID_X - 2 + shift, my - 2.5, MID_X + shift, my - 1.5, MID_X + shift, my - 1);
        cairo_curve_to(cr, MID_X + shift, my - 1.5, MID_X + 2 + shift, my - 2.5, MID_X + 4 + shift, my - 1);
        cairo_curve_to(cr, MID_X + 2 + shift, my + 0.5, MID_X + shift, my, MID_X - 4 + shift, my - 1);
        SetColour(cr, Hex(70, 40, 20));
        cairo_fill(cr);
    } else {
        // Cairo's y axis points down, so angles between 0 and PI trace the lower half of the
        // circle, which makes a smile. Trimming 0.3 at both ends keeps the corners short.
        cairo_arc(cr, MID_X + shift, my - 2.2, 2.2, 0.3, PI - 0.3);
        Outline(cr, 1.0);
    }
    if (ch.face == Face::Cheeks) {
        for (double x : {MID_X - 6.5 + shift, MID_X + 6.5 + shift}) {
            // From the side the first cheek lands at x = 30, on the far half of the face, and is
            // skipped. The other one at 43 is drawn.
            if (v.turn > 0 && x < MID_X) continue;
            Circle(cr, x, hy + 4.5, 1.6);
            SetColour(cr, Hex(255, 110, 120), 0.7);
            cairo_fill(cr);
        }
    }
}

// Draws the chosen hat relative to the head centre hy, so it follows the walking bob. Later parts
// cover earlier ones within a hat, which makes the order of the drawing calls matter.
void HatShape(cairo_t* cr, const Character& ch, const View& v, double hy) {
    const Rgb c = ch.hat;
    // top is the highest point of the skull. side moves ornaments 2 units forward in the side view
    // and is 0 from the front and back.
    const double top = hy - HEAD_R, side = v.turn * 2;
    switch (ch.hatKind) {
        case Hat::Helmet:
            // Angles from PI to 2 * PI run over the top of the head, and closing the path adds the
            // straight lower edge.
            cairo_arc(cr, MID_X, hy, HEAD_R + 0.8, PI, 2 * PI);
            cairo_close_path(cr);
            FillVertical(cr, top, hy, Lighter(c, 0.35), Darker(c, 0.2));
            Outline(cr, 1.3);
            cairo_move_to(cr, MID_X + side, top - 0.5);
            cairo_line_to(cr, MID_X + side, hy);
            Outline(cr, 2.2, Lighter(c, 0.7), 0.9);
            Circle(cr, MID_X + side, top - 1.5, 2.4);
            FillBall(cr, MID_X + side, top - 1.5, 2.4, Hex(255, 255, 200), Hex(250, 190, 40));
            Outline(cr, 1);
            break;
        case Hat::Cap: {
            cairo_arc(cr, MID_X, hy - 2, HEAD_R, PI * 1.05, PI * 1.95);
            cairo_close_path(cr);
            FillVertical(cr, top, hy, Lighter(c, 0.3), Darker(c, 0.2));
            Outline(cr, 1.3);
            if (!v.back) {
                // The peak is a flattened circle, centred from the front. From the side its centre
                // is at 41 and it reaches 47.3, well past the head's edge at 43.5.
                const double bx = MID_X + v.turn * 9;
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
            // The dips between the points lie at y0 + 5, which is exactly the top of the skull, so
            // the crown's points rise clear of the head.
            const double y0 = top - 5, y1 = top + 4, w = 9;
            cairo_move_to(cr, MID_X - w, y1);
            cairo_line_to(cr, MID_X - w, y0 + 1);
            cairo_line_to(cr, MID_X - w / 2, y0 + 5);
            cairo_line_to(cr, MID_X, y0 - 1);
            cairo_line_to(cr, MID_X + w / 2, y0 + 5);
            cairo_line_to(cr, MID_X + w, y0 + 1);
            cairo_line_to(cr, MID_X + w, y1);
            cairo_close_path(cr);
            FillVertical(cr, y0, y1, Lighter(c, 0.5), Darker(c, 0.15));
            Outline(cr, 1.2);
            Circle(cr, MID_X + side, y1 - 2.5, 1.5);
            SetColour(cr, Hex(240, 50, 80));
            cairo_fill(cr);
            break;
        }
        case Hat::Wizard:
            cairo_move_to(cr, MID_X - 12, top + 5);
            cairo_line_to(cr, MID_X + 3 + side * 2, top - 12);
            cairo_line_to(cr, MID_X + 12, top + 5);
            cairo_curve_to(cr, MID_X + 6, top + 7, MID_X - 6, top + 7, MID_X - 12, top + 5);
            cairo_close_path(cr);
            FillVertical(cr, top - 12, top + 6, Lighter(c, 0.35), Darker(c, 0.2));
            Outline(cr, 1.3);
            StarPath(cr, MID_X - 1 + side, top - 1, 2.6, 1.1, 5);
            SetColour(cr, Hex(255, 240, 120));
            cairo_fill(cr);
            break;
        case Hat::TopHat:
            // The brim comes first so that the tube covers its rear half. The tube's bottom edge,
            // at top + 3.5, lies on the brim's centre line.
            cairo_save(cr);
            cairo_translate(cr, MID_X, top + 3.5);
            cairo_scale(cr, 1.0, 0.3);
            Circle(cr, 0, 0, 12);
            cairo_restore(cr);
            SetColour(cr, Darker(c, 0.1));
            cairo_fill_preserve(cr);
            Outline(cr, 1.2);
            RoundedRect(cr, MID_X - 7, top - 9, 14, 12.5, 1.5);
            FillVertical(cr, top - 9, top + 4, Lighter(c, 0.3), c);
            Outline(cr, 1.2);
            cairo_rectangle(cr, MID_X - 6.3, top, 12.6, 2.4);
            SetColour(cr, Hex(220, 40, 60));
            cairo_fill(cr);
            break;
        case Hat::Beanie:
            cairo_arc(cr, MID_X, hy - 1, HEAD_R + 0.5, PI, 2 * PI);
            cairo_close_path(cr);
            FillVertical(cr, top, hy, Lighter(c, 0.3), Darker(c, 0.2));
            Outline(cr, 1.3);
            // The band covers the dome's straight lower edge at hy - 1, so it has to be drawn
            // after the dome.
            RoundedRect(cr, MID_X - HEAD_R - 0.8, hy - 4.5, 2 * HEAD_R + 1.6, 4, 1.5);
            SetColour(cr, Darker(c, 0.25));
            cairo_fill_preserve(cr);
            Outline(cr, 1.1);
            Circle(cr, MID_X + side, top - 2.5, 3.2);
            FillBall(cr, MID_X + side, top - 2.5, 3.2, Rgb{1, 1, 1}, Hex(210, 210, 230));
            Outline(cr, 1.1);
            break;
        case Hat::Antenna:
            // s mirrors the stalk to the left and right. The tips stand further apart than the
            // bases: from the front 24 and 40 against 27 and 37.
            for (int s : {-1, 1}) {
                const double bx = MID_X + s * 5 + side, tx = MID_X + s * 8 + side * 1.5;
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
                const double bx = MID_X + s * 6.5 + side;
                cairo_move_to(cr, bx - 3.5, top + 4);
                cairo_line_to(cr, bx + s * 2.5, top - 8);
                cairo_line_to(cr, bx + 3.5, top + 4);
                cairo_close_path(cr);
                FillVertical(cr, top - 8, top + 4, Lighter(c, 0.2), Darker(c, 0.15));
                Outline(cr, 1.2);
                // A smaller pink triangle leaning the same way goes over the ear just drawn,
                // leaving a rim of the hat colour.
                cairo_move_to(cr, bx - 1.5, top + 3);
                cairo_line_to(cr, bx + s * 2, top - 4.5);
                cairo_line_to(cr, bx + 1.5, top + 3);
                cairo_close_path(cr);
                SetColour(cr, Hex(255, 160, 190));
                cairo_fill(cr);
            }
            break;
        case Hat::Spikes:
            cairo_move_to(cr, MID_X - HEAD_R, hy - 2);
            // Traces five spikes from left to right. Odd ones are 2.5 units taller, so the row
            // looks uneven.
            for (int i = 0; i <= 4; ++i) {
                const double x = MID_X - 8 + i * 4 + side;
                cairo_line_to(cr, x - 2, top + 3);
                cairo_line_to(cr, x + 1.5, top - 5 - (i % 2) * 2.5);
            }
            cairo_line_to(cr, MID_X + HEAD_R, hy - 2);
            // The negative direction goes back over the top of the skull from right to left. A
            // plain cairo_arc would take the lower half and fill the face with the hat colour.
            cairo_arc_negative(cr, MID_X, hy - 1, HEAD_R, 0, PI);
            cairo_close_path(cr);
            FillVertical(cr, top - 7, hy, Lighter(c, 0.35), Darker(c, 0.2));
            Outline(cr, 1.2);
            break;
        case Hat::Horns:
            cairo_arc(cr, MID_X, hy - 1, HEAD_R + 0.6, PI, 2 * PI);
            cairo_close_path(cr);
            // The helmet has a fixed metal grey; for this kind the hat colour goes to the horns.
            FillVertical(cr, top, hy, Hex(200, 200, 215), Hex(120, 120, 140));
            Outline(cr, 1.3);
            for (int s : {-1, 1}) {
                const double bx = MID_X + s * 9;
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

// The hat is drawn last so it overlaps both skull and face. From behind, the skull takes a darker
// hat colour instead of skin and gets no face.
void Head(cairo_t* cr, const Character& ch, const View& v, double hy) {
    Circle(cr, MID_X, hy, HEAD_R);
    const Rgb back = Darker(ch.hat, 0.1);
    if (v.back) FillBall(cr, MID_X, hy, HEAD_R, Lighter(back, 0.3), Darker(back, 0.3));
    else FillBall(cr, MID_X, hy, HEAD_R, Lighter(ch.skin, 0.35), Darker(ch.skin, 0.12));
    Outline(cr, 1.4);
    if (!v.back) FaceDetails(cr, ch, v, hy);
    HatShape(cr, ch, v, hy);
}

// Paints the figure from back to front, since later shapes cover earlier ones. The four steps give
// swing the values 0, 1, 0 and -1, and bob the values 0, -1.2, 0 and -1.2. Negative y is up, so
// the upper body rises while a foot is out. The shadow ignores bob and stays on the ground.
void DrawFigure(cairo_t* cr, const Character& ch, const View& v) {
    const double swing = std::sin(v.phase);
    const double bob = -std::fabs(std::sin(v.phase)) * 1.2;
    DropShadow(cr, MID_X, FOOT_Y + 2.5, 11, 3.2, 0.45);
    const Rgb shoe = Darker(ch.hat, 0.25);
    if (v.turn > 0) {
        // side view: feet and arm swing along the walking direction
        Foot(cr, MID_X - swing * 4.5 - 1, FOOT_Y - std::fmax(0, swing) * 1.5, Darker(shoe, 0.2));
        // The far hand is darker and drawn before the body, which partly hides it. The near hand
        // comes last, over everything.
        Hand(cr, MID_X - swing * 4 - 3, BODY_Y + bob + 1, Darker(ch.skin, 0.15));
        Body(cr, ch, v, bob);
        // The feet swing in opposite directions and only the rear one lifts. At swing 1 this foot
        // is in front at 37.5 on the ground, while the far foot is at 26.5 and raised by 1.5.
        Foot(cr, MID_X + swing * 4.5 + 1, FOOT_Y - std::fmax(0, -swing) * 1.5, shoe);
        Head(cr, ch, v, HEAD_Y + bob);
        Hand(cr, MID_X + swing * 4 + 1, BODY_Y + bob + 1, ch.skin);
    } else {
        // Seen from the front or back the feet keep their x positions and take turns lifting by 2
        // units. Each hand moves down as the foot on its side goes up.
        Foot(cr, MID_X - 5, FOOT_Y - std::fmax(0, swing) * 2, shoe);
        Foot(cr, MID_X + 5, FOOT_Y - std::fmax(0, -swing) * 2, shoe);
        Body(cr, ch, v, bob);
        Hand(cr, MID_X - 11, BODY_Y + bob + swing * 2, ch.skin);
        Hand(cr, MID_X + 11, BODY_Y + bob - swing * 2, ch.skin);
        Head(cr, ch, v, HEAD_Y + bob);
    }
}

// A Cell carries the frame number but not the player, so the player's index is built into a
// separate function for each one.
template <int N>
void DrawCharacterFrame(const Cell& cell) {
    const Character& ch = CAST[N];
    // The quotient selects the direction and the remainder the step: with four steps, frame 6 is
    // direction 1, left, at step 2, so its phase is PI.
    const Facing facing = Facing(cell.frame / STEPS);
    View v{facing, facing == FACING_RIGHT || facing == FACING_LEFT ? 1.0 : 0.0, facing == FACING_UP,
           (cell.frame % STEPS) * PI / 2};
    cairo_t* cr = cell.cr;
    if (facing == FACING_LEFT) {  // mirror of facing right
        // Together the two calls map x to CELL - x. The shading is mirrored as well. RenderPicture
        // restores the context after each frame, so the flip doesn't reach the next cell.
        cairo_translate(cr, CELL, 0);
        cairo_scale(cr, -1, 1);
    }
    DrawFigure(cr, ch, v);
}

// Expands the indices into one drawing function per player. The sequence must hold CAST_SIZE
// numbers, because the loop indexes drawers up to that count.
template <int... N>
void AddAll(std::vector<PictureSpec>& out, std::integer_sequence<int, N...>) {
    constexpr DrawFrame drawers[] = {DrawCharacterFrame<N>...};
    for (int i = 0; i < CAST_SIZE; ++i) {
        char name[16];
        // Numbers start at 1 and are padded to three digits. layout.name points into this local
        // buffer, so it is good only for the Sheet call in the same pass.
        std::snprintf(name, sizeof name, "%s%03d", PIC_CHARACTER.name, i + 1);
        PictureLayout layout = PIC_CHARACTER;
        layout.name = name;
        out.push_back(Sheet(layout, COLUMNS, PngColour::Rgba, drawers[i]));
    }
}

}  // namespace

void AddCharacterPictures(std::vector<PictureSpec>& out) {
    // The sequence runs from 0 to CAST_SIZE - 1, matching the indices of CAST.
    AddAll(out, std::make_integer_sequence<int, CAST_SIZE>{});
}
