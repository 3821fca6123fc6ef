// The interface sheets. common/icons (tinted by the game, so white and grey):
// pause 0, quit 1, play/resume 3, selection ring 6 and a few spares.
// common/Buttons: the play button 0, the options gear as frames 8, 9
// and 10 (drawn on one spot, each turning at its own speed), a small
// credits picture 12. common/dpad: a directional pad with its pressed states.
#include <cmath>
#include <initializer_list>

#include "tools/pictures/motifs.h"
#include "tools/pictures/sheet.h"

namespace {

// --- icons ------------------------------------------------------------------

constexpr int ICON_CELL = PIC_ICONS.cellW;
constexpr int ICON_COLUMNS = 4;
// Dividing by 2.0 keeps the half of an odd cell size. The symbols are placed relative to this
// middle, but the gradient ends in IconDisc are plain cell coordinates that assume a middle of 16.
constexpr double ICON_MID = ICON_CELL / 2.0;


constexpr Rgb WHITE = Rgb{1, 1, 1};
constexpr Rgb SYMBOL_COLOUR = Rgb{0.16, 0.16, 0.16};

// A light round button; the symbol is drawn dark on it, so a tint colours
// the button and keeps the symbol readable.
void IconDisc(cairo_t* cr) {
    // The dark disc goes down first and the lighter one covers all but its outer 1.4 units (14 -
    // 12.6), which is what forms the rim.
    Circle(cr, ICON_MID, ICON_MID, 14);
    SetColour(cr, Rgb{0.25, 0.25, 0.25});
    cairo_fill(cr);
    Circle(cr, ICON_MID, ICON_MID, 12.6);
    // The gradient ends bracket the inner disc: with the middle at 16 it runs from 16 - 12.6 = 3.4
    // to 16 + 12.6 = 28.6. Change 3 and 29 along with the radius or the cell size.
    FillVertical(cr, 3, 29, WHITE, Rgb{0.78, 0.78, 0.78});
    // FillVertical can leave its path in place, as the Outline calls that follow it elsewhere rely
    // on. Without this reset the disc would become part of the symbol drawn next.
    cairo_new_path(cr);
    Shine(cr, ICON_MID - 3, ICON_MID - 7, 7, 3, 0.7);
}

// Paints whatever path the caller has built. cairo_fill then empties the path, so a caller can
// start its next shape without a reset.
void SymbolFill(cairo_t* cr) {
    SetColour(cr, SYMBOL_COLOUR);
    cairo_fill(cr);
}

// Each case but the ring lays down IconDisc first, because the symbol has to end up on top of it.
// A frame with no case leaves its cell blank.
void DrawIcon(const Cell& cell) {
    cairo_t* cr = cell.cr;
    const double m = ICON_MID;
    switch (cell.frame) {
        case ICON_PAUSE:
            IconDisc(cr);
            // The bars cover m - 6 to m - 1.8 and m + 1.8 to m + 6, so the pair is centred with a
            // gap of 3.6.
            RoundedRect(cr, m - 6, m - 6.5, 4.2, 13, 1);
            RoundedRect(cr, m + 1.8, m - 6.5, 4.2, 13, 1);
            SymbolFill(cr);
            break;
        case ICON_QUIT:
            IconDisc(cr);
            cairo_move_to(cr, m - 5.5, m - 5.5);
            cairo_line_to(cr, m + 5.5, m + 5.5);
            cairo_move_to(cr, m + 5.5, m - 5.5);
            cairo_line_to(cr, m - 5.5, m + 5.5);
            Outline(cr, 3.6, SYMBOL_COLOUR);
            break;
        case ICON_OPTIONS:
            IconDisc(cr);
            StarPath(cr, m, m, 8, 6, 8);
            SymbolFill(cr);
            // The hub is white paint over the filled star, not a gap in its path, so it must come
            // after SymbolFill.
            Circle(cr, m, m, 2.8);
            SetColour(cr, WHITE);
            cairo_fill(cr);
            break;
        case ICON_PLAY:
            IconDisc(cr);
            // The points are placed by balance rather than by width: the mean of -4, 7.5 and -4 is
            // about -0.2, so the triangle's weight sits almost on the middle.
            cairo_move_to(cr, m - 4, m - 7);
            cairo_line_to(cr, m + 7.5, m);
            cairo_line_to(cr, m - 4, m + 7);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            SetColour(cr, SYMBOL_COLOUR);
            // The path is kept so that the same triangle can be stroked in the same colour, which
            // grows it by half the stroke width, 0.8, and softens its corners.
            cairo_fill_preserve(cr);
            Outline(cr, 1.6, SYMBOL_COLOUR);
            break;
        case ICON_BACK:
            IconDisc(cr);
            // The shaft stops at m - 4, short of the head's tip at m - 7, so its blunt end stays
            // hidden behind the head.
            cairo_move_to(cr, m + 6, m);
            cairo_line_to(cr, m - 4, m);
            Outline(cr, 3.4, SYMBOL_COLOUR);
            cairo_move_to(cr, m - 1, m - 6);
            cairo_line_to(cr, m - 7, m);
            cairo_line_to(cr, m - 1, m + 6);
            Outline(cr, 3.4, SYMBOL_COLOUR);
            break;
        case ICON_TICK:
            IconDisc(cr);
            cairo_move_to(cr, m - 6, m);
            cairo_line_to(cr, m - 1.5, m + 5);
            cairo_line_to(cr, m + 6.5, m - 5);
            Outline(cr, 3.6, SYMBOL_COLOUR);
            break;
        case ICON_RING:
            // There is no disc here, so the middle stays transparent and the ring can lie over
            // another picture. The white band covers radii 12.9 to 15.5, and the two thin grey
            // strokes follow those edges, reaching 15.7 at most, still inside a half cell of 16.
            Circle(cr, m, m, 14.2);
            Outline(cr, 2.6, WHITE);
            Circle(cr, m, m, 15.3);
            Outline(cr, 0.8, Rgb{0.3, 0.3, 0.3}, 0.8);
            Circle(cr, m, m, 12.9);
            Outline(cr, 0.8, Rgb{0.3, 0.3, 0.3}, 0.8);
            break;
        case ICON_SOUND:
            IconDisc(cr);
            cairo_move_to(cr, m - 7, m - 3);
            cairo_line_to(cr, m - 3.5, m - 3);
            cairo_line_to(cr, m + 1, m - 7);
            cairo_line_to(cr, m + 1, m + 7);
            cairo_line_to(cr, m - 3.5, m + 3);
            cairo_line_to(cr, m - 7, m + 3);
            cairo_close_path(cr);
            SymbolFill(cr);
            // cairo_arc joins itself to a current point with a line. SymbolFill has just emptied
            // the path, so the sound wave starts clean. Its angles, about 46 degrees either side
            // of the positive x axis, make it bulge to the right.
            cairo_arc(cr, m + 1, m, 5, -0.8, 0.8);
            Outline(cr, 1.8, SYMBOL_COLOUR);
            break;
        case ICON_MUSIC:
            IconDisc(cr);
            cairo_move_to(cr, m - 3, m + 5);
            cairo_line_to(cr, m - 3, m - 7);
            cairo_line_to(cr, m + 5, m - 8.5);
            cairo_line_to(cr, m + 5, m + 3.5);
            Outline(cr, 1.8, SYMBOL_COLOUR);
            // The note heads sit left of the stem ends, so each stem rises near its head's right
            // edge: m - 5 + 2.5 = m - 2.5 against a stem at m - 3.
            Circle(cr, m - 5, m + 5, 2.5);
            Circle(cr, m + 3, m + 3.5, 2.5);
            SymbolFill(cr);
            break;
        default: break;
    }
}

// --- buttons ----------------------------------------------------------------

constexpr int BUTTON_CELL = PIC_BUTTONS.cellW;
constexpr int BUTTON_COLUMNS = 4;
// As with the icons, shapes are placed from this middle while some gradients use cell coordinates.
// The play button's 5 to 59 is 32 plus or minus its radius of 27.
constexpr double BUTTON_MID = BUTTON_CELL / 2.0;


// Builds the button from back to front: shadow, green disc with a dark edge, pale inner ring,
// white triangle, then the shine over everything.
void DrawPlayButton(cairo_t* cr) {
    const double m = BUTTON_MID;
    // The shadow's lowest point is m + 3 + 29 = m + 32, just at the cell edge when the middle is
    // 32. A larger offset or radius would be cut off.
    DropShadow(cr, m + 1.5, m + 3, 29, 29, 0.5);
    Circle(cr, m, m, 27);
    FillVertical(cr, 5, 59, Hex(130, 240, 110), Hex(20, 140, 50));
    Outline(cr, 2.4);
    Circle(cr, m, m, 23.5);
    Outline(cr, 1.5, Hex(200, 255, 190), 0.7);
    cairo_move_to(cr, m - 8, m - 13);
    cairo_line_to(cr, m + 14, m);
    cairo_line_to(cr, m - 8, m + 13);
    cairo_close_path(cr);
    SetColour(cr, WHITE);
    cairo_fill_preserve(cr);
    Outline(cr, 2.2, Hex(20, 90, 30));
    Shine(cr, m - 9, m - 14, 12, 6, 0.6);
}

// A toothed ring: teeth outward between radii r0 and r1, hole of radius hole.
void GearPath(cairo_t* cr, double r0, double r1, int teeth, double hole) {
    // One step holds a gap and a tooth: the root arc takes 0 to 0.45 of it, the tip arc 0.55 to
    // 0.9, and the slanted sides the rest. With 8 teeth a step is 45 degrees, so the root arc
    // spans 20.25 degrees and the tip arc 15.75.
    const double m = BUTTON_MID, step = 2 * PI / teeth;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        cairo_arc(cr, m, m, r0, a, a + step * 0.45);
        cairo_line_to(cr, m + std::cos(a + step * 0.55) * r1, m + std::sin(a + step * 0.55) * r1);
        cairo_arc(cr, m, m, r1, a + step * 0.55, a + step * 0.9);
        cairo_line_to(cr, m + std::cos(a + step) * r0, m + std::sin(a + step) * r0);
    }
    cairo_close_path(cr);
    if (hole > 0) {
        // A fresh subpath keeps cairo from drawing a line from the teeth to the hole. The hole
        // runs the opposite way round, so it stays open under the winding rule as well as under
        // even-odd.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, m, m, hole, 2 * PI, 0);
        cairo_close_path(cr);
    }
}

void Metal(cairo_t* cr, Rgb c) {
    // The fill rule is part of the context's state and outlasts this call. The spoked wheel needs
    // the other rule and therefore sets it itself.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillVertical(cr, 0, BUTTON_CELL, Lighter(c, 0.45), Darker(c, 0.3));
    Outline(cr, 1.8);
}

// The three parts nest when drawn on one spot: the middle wheel's rim of 19.5 fits the outer hole
// of 20.5, and the inner gear, at least 8.5 in radius, hides the spoke ends at 6. Any frame other
// than the first two gets the inner gear, so DrawButton must filter frames first.
void DrawGearPart(cairo_t* cr, int frame) {
    const double m = BUTTON_MID;
    if (frame == BUTTON_GEAR_OUTER) {
        GearPath(cr, 24, 29, 14, 20.5);
        Metal(cr, Hex(120, 140, 170));
        for (int i = 0; i < 14; ++i) {  // rivets that show the ring turning
            // The quarter step puts each rivet near the middle of a root arc, which ends at 0.45
            // of a step. Radius 22.3 is about halfway between the hole at 20.5 and the roots at
            // 24.
            const double a = (i + 0.25) * 2 * PI / 14;
            Circle(cr, m + std::cos(a) * 22.3, m + std::sin(a) * 22.3, 0.9);
            SetColour(cr, Hex(60, 70, 90));
            cairo_fill(cr);
        }
    } else if (frame == BUTTON_GEAR_MIDDLE) {
        // a spoked wheel that fills the outer ring's hole
        cairo_new_sub_path(cr);
        cairo_arc(cr, m, m, 19.5, 0, 2 * PI);
        cairo_new_sub_path(cr);
        // This circle runs against the outer one, so their windings cancel and the inside of the
        // rim stays open until a spoke covers it.
        cairo_arc_negative(cr, m, m, 16, 2 * PI, 0);
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * PI / 5;
            cairo_new_sub_path(cr);
            cairo_save(cr);
            cairo_translate(cr, m, m);
            cairo_rotate(cr, a);
            // Spokes reach from 6 to 17 and so overlap the rim, which starts at 16. Points are
            // transformed as they are added, so the spoke stays rotated after the restore.
            cairo_rectangle(cr, 6, -2.6, 11, 5.2);
            cairo_restore(cr);
        }
        // Where spokes overlap the rim the winding count is 2, which this rule fills. Even-odd
        // would cut a notch there.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        FillVertical(cr, 0, BUTTON_CELL, Hex(255, 190, 90), Hex(200, 90, 20));
        Outline(cr, 1.6);
    } else {
        GearPath(cr, 8.5, 12, 8, 3);
        Metal(cr, Hex(250, 215, 60));
        Shine(cr, m - 3, m - 5, 4, 2, 0.6);
    }
}

// A clapperboard: the credits.
void DrawCreditsPicture(cairo_t* cr) {
    const double m = BUTTON_MID;
    RoundedRect(cr, m - 20, m - 6, 40, 26, 2.5);
    FillVertical(cr, m - 6, m + 20, Hex(70, 70, 90), Hex(30, 30, 40));
    Outline(cr, 2);
    cairo_save(cr);
    cairo_translate(cr, m - 20, m - 8);
    // A negative angle turns anticlockwise on screen, so the bar opens upward from its left end:
    // 40 * sin(0.32) lifts the far end by about 12.6.
    cairo_rotate(cr, -0.32);
    RoundedRect(cr, 0, -8, 40, 8, 1.5);
    cairo_restore(cr);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 2);
    // The earlier restore dropped the tilt, so the same transform is set again to line the stripes
    // up with the bar.
    cairo_save(cr);
    cairo_translate(cr, m - 20, m - 8);
    cairo_rotate(cr, -0.32);
    for (int i = 0; i < 4; ++i) {
        // Stripes are 5 wide and repeat every 10, so dark and white alternate evenly. The last
        // one's top edge ends at 9 + 30 = 39, inside the bar's 40.
        cairo_move_to(cr, 4 + i * 10, -8);
        cairo_line_to(cr, 9 + i * 10, -8);
        cairo_line_to(cr, 5 + i * 10, 0);
        cairo_line_to(cr, 0 + i * 10, 0);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    SetColour(cr, INK);
    cairo_fill(cr);
    // The body runs from m - 6 to m + 20, so m + 7 is its vertical middle.
    DrawStarIcon(cr, m, m + 7, 8, Hex(255, 210, 60));
}

void DrawButton(const Cell& cell) {
    switch (cell.frame) {
        case BUTTON_PLAY: DrawPlayButton(cell.cr); break;
        case BUTTON_GEAR_OUTER: case BUTTON_GEAR_MIDDLE: case BUTTON_GEAR_INNER: DrawGearPart(cell.cr, cell.frame); break;
        case BUTTON_CREDITS: DrawCreditsPicture(cell.cr); break;
        default: break;
    }
}

// --- directional pad ---------------------------------------------------------

constexpr int PAD_CELL = PIC_DPAD.cellW;
constexpr int PAD_COLUMNS = 4;
constexpr double PAD_MID = PAD_CELL / 2.0;


void Arrow(cairo_t* cr, int dir, double dist, double size, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, PAD_MID, PAD_MID);
    cairo_rotate(cr, dir * PI / 2);
    cairo_move_to(cr, 0, -dist - size);
    cairo_line_to(cr, size, -dist + size * 0.2);
    cairo_line_to(cr, -size, -dist + size * 0.2);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetColour(cr, c);
    cairo_fill(cr);
}

void Cross(cairo_t* cr, double arm, double half) {
    cairo_new_sub_path(cr);
    PlusPath(cr, PAD_MID, PAD_MID, arm, half);
}

// Takes the pressed direction in Arrow's numbering, or -1 for none. The larger dark cross is drawn
// first and shows as a rim about 1.2 wide around the lighter one.
void DrawPad(cairo_t* cr, int pressed) {
    Cross(cr, 14.5, 5.5);
    SetColour(cr, Rgb{0.2, 0.2, 0.2}, 0.9);
    cairo_fill(cr);
    Cross(cr, 13.3, 4.4);
    FillVertical(cr, 2, 30, Rgb{0.95, 0.95, 0.95}, Rgb{0.65, 0.65, 0.65}, 0.85);
    // Without this the cross could still be the current path and would be filled again with the
    // pressed arm or the first arrow.
    cairo_new_path(cr);
    if (pressed >= 0) {
        cairo_save(cr);
        cairo_translate(cr, PAD_MID, PAD_MID);
        cairo_rotate(cr, pressed * PI / 2);
        // Covers the upper arm of the inner cross, from its end at 13.3 to 4.3, just past the
        // centre square's edge at 4.4. The rotation carries it to the pressed side.
        cairo_rectangle(cr, -4.4, -13.3, 8.8, 9);
        cairo_restore(cr);
        SetColour(cr, Rgb{0.45, 0.45, 0.45}, 0.9);
        cairo_fill(cr);
    }
    // Arrows come after the pressed arm so they stay visible on it. With pressed at -1 no
    // direction matches and the four are dark.
    for (int d = 0; d < 4; ++d) Arrow(cr, d, 8.5, 2.6, d == pressed ? Rgb{1, 1, 1} : Rgb{0.3, 0.3, 0.3});
    Circle(cr, PAD_MID, PAD_MID, 2.5);
    SetColour(cr, Rgb{0.5, 0.5, 0.5});
    cairo_fill(cr);
}

// The tests are upper bounds taken in turn, so they depend on the pressed frames coming before the
// arrow frames, and those before DPAD_CENTRE. Subtracting a range's first frame gives the
// direction.
void DrawDpad(const Cell& cell) {
    cairo_t* cr = cell.cr;
    const int f = cell.frame;
    if (f == DPAD_REST) DrawPad(cr, -1);
    else if (f < DPAD_ARROW_FIRST) DrawPad(cr, f - DPAD_PRESSED_FIRST);
    else if (f < DPAD_CENTRE) {
        // The dark arrow spans 0.2 to 11 from the centre and the white one 1.4 to 9.8, which
        // leaves a dark border of 1.2 at tip and base.
        Arrow(cr, f - DPAD_ARROW_FIRST, 2, 9, Rgb{0.2, 0.2, 0.2});
        Arrow(cr, f - DPAD_ARROW_FIRST, 2.8, 7, Rgb{1, 1, 1});
    } else if (f == DPAD_CENTRE) {
        Circle(cr, PAD_MID, PAD_MID, 6);
        FillVertical(cr, 10, 22, Rgb{1, 1, 1}, Rgb{0.6, 0.6, 0.6});
        Outline(cr, 1.2, Rgb{0.2, 0.2, 0.2});
    } else if (f == DPAD_BASE) {
        Circle(cr, PAD_MID, PAD_MID, 15);
        SetColour(cr, Rgb{0.5, 0.5, 0.5}, 0.4);
        cairo_fill_preserve(cr);
        Outline(cr, 1.2, Rgb{0.9, 0.9, 0.9}, 0.8);
    }
}

}  // namespace

// Appends the three sheets to the caller's list without touching what is there. The icon and pad
// routines pick colours with equal red, green and blue, which suits GreyAlpha; the buttons need
// full colour.
void AddInterfacePictures(std::vector<PictureSpec>& out) {
    out.push_back(
        Sheet(PIC_ICONS, ICON_COLUMNS, PngColour::GreyAlpha, DrawIcon));
    out.push_back(
        Sheet(PIC_BUTTONS, BUTTON_COLUMNS, PngColour::Rgba, DrawButton));
    out.push_back(Sheet(PIC_DPAD, PAD_COLUMNS, PngColour::GreyAlpha, DrawDpad));
}
