// items: bombs with a fuse that burns down (frames 0..7, 7 fresh), the
// explosion centre (15), the shield bubble (16), the ghost overlay (17..19),
// win marks (20 won, 21 missing), join (22) and leave (23), and the floor
// items 24..32 on round tokens, so they never look like square blocks.
#include <cmath>
#include <initializer_list>

#include "game/layout/items.h"
#include "tools/pictures/motifs.h"
#include "tools/pictures/sheet.h"

namespace {

constexpr int CELL = PIC_ITEMS.cellW;
constexpr int COLUMNS = 8;
// Many shapes below mix this middle with plain cell coordinates, such as 16.5 or 22.5, which line
// up only while it is 16. Changing the cell size means revisiting those numbers.
constexpr double MID = CELL / 2.0;

// The frame number is the remaining fuse: with a last frame of 7, frame 7 gives fuse 1 and radius
// 9.5, frame 0 gives fuse 0 and radius 10.55. Heat is 1 on frame 0, 0.55 on frame 1 and 0 from
// frame 2 on. The double cast matters, since integer division would give 0 for the frames before
// the last.
void DrawBombFrame(cairo_t* cr, int frame) {
    const double fuse = frame / double(FRAME_BOMB_LAST);
    const double heat = frame <= 1 ? 1.0 - frame * 0.45 : 0.0;
    // the bomb swells slightly as the fuse burns down
    const double r = 9.5 + (FRAME_BOMB_LAST - frame) * 0.15;
    DropShadow(cr, MID, 28.5, 10, 3, 0.45);
    // The bomb sits left of and below the middle to leave room for its fuse. At full length the
    // fuse ends near (27.3, 3.6) and the spark there has a radius of about 3, so it just fits.
    DrawBomb(cr, MID - 3, MID + 4, r, fuse, heat);
}

void DrawBlastCentre(cairo_t* cr) {
    // The glow fades to zero alpha at radius MID. The outer star's points reach 17, so they melt
    // away before the cell edge instead of being cut.
    cairo_pattern_t* glow = cairo_pattern_create_radial(MID, MID, 0, MID, MID, MID);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 0.85, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.75, 1, 0.4, 0.1, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.8, 0.1, 0.05, 0);
    StarPath(cr, MID, MID, 17, 9, 8, 0.2);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    StarPath(cr, MID, MID, 11, 6, 8, 0.6);
    SetColour(cr, Hex(255, 250, 200));
    cairo_fill(cr);
    Circle(cr, MID, MID, 5);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    // The context holds its own reference to a source pattern, so this only gives up the one taken
    // at creation.
    cairo_pattern_destroy(glow);
}

// The fill is nearly clear inside (alpha 0.15) and dense at the edge (0.9), so whatever is drawn
// beneath the bubble stays visible. The gradient starts up and left of the middle to suggest a
// light from there.
void DrawShieldBubble(cairo_t* cr) {
    const double r = 14.5;
    cairo_pattern_t* p = cairo_pattern_create_radial(MID - 4, MID - 5, 1, MID, MID, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 1, 1, 0.15);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0.35, 0.8, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.7, 1, 0.9);
    Circle(cr, MID, MID, r);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Outline(cr, 1.4, Hex(200, 250, 255));
    // Angles grow clockwise on screen, so 198 to 261 degrees is a short highlight along the upper
    // left, 3 units inside the edge.
    cairo_arc(cr, MID, MID, r - 3, PI * 1.1, PI * 1.45);
    Outline(cr, 2, Rgb{1, 1, 1}, 0.9);
    Shine(cr, MID + 7, MID + 8, 2, 2, 0.7);
}

void DrawMark(cairo_t* cr, bool won) {
    if (won) {
        Shine(cr, MID, MID, 15, 15, 0.5);
        DrawStarIcon(cr, MID, MID, 12, Hex(255, 200, 30));
    } else {
        // Repeats the outline DrawStarIcon makes for radius 12: a shift of 12 * 0.05 = 0.6 and an
        // inner radius of 12 * 0.46, about 5.5. Both marks thus share one silhouette; change them
        // together.
        StarPath(cr, MID, MID + 0.6, 12, 5.5, 5);
        SetColour(cr, Hex(60, 60, 80), 0.6);
        cairo_fill_preserve(cr);
        Outline(cr, 1.5, Hex(170, 170, 190));
    }
}

// The shared background for join and leave. It must be drawn before the symbol, and its pale inner
// ring at 11.8 sets the room left for one.
void Badge(cairo_t* cr, Rgb fill) {
    Circle(cr, MID, MID, 13.5);
    FillVertical(cr, 2, 30, Lighter(fill, 0.35), Darker(fill, 0.25));
    Outline(cr, 1.6);
    Circle(cr, MID, MID, 11.8);
    Outline(cr, 1, Lighter(fill, 0.6), 0.8);
}

void DrawJoin(cairo_t* cr) {
    Badge(cr, Hex(60, 190, 70));
    DrawPlus(cr, MID, MID, 7.5, Rgb{1, 1, 1});
}

void DrawLeave(cairo_t* cr) {
    Badge(cr, Hex(220, 60, 50));
    // door with an arrow leaving it
    RoundedRect(cr, 9, 9, 9, 14, 1);
    SetColour(cr, Hex(255, 240, 230));
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
    // The shaft is stroked twice, dark at width 4 and then white at 2.2, which leaves a dark edge
    // of 0.9 on each side.
    cairo_move_to(cr, 14, 16);
    cairo_line_to(cr, 24, 16);
    Outline(cr, 4);
    cairo_move_to(cr, 14, 16);
    cairo_line_to(cr, 22, 16);
    Outline(cr, 2.2, Rgb{1, 1, 1});
    // The head starts at x = 21 and is drawn last, so it covers the shaft's ends at 22 and 24.
    cairo_move_to(cr, 21, 11.5);
    cairo_line_to(cr, 26, 16);
    cairo_line_to(cr, 21, 20.5);
    cairo_close_path(cr);
    SetColour(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    Outline(cr, 1.2);
}

// Round token every floor item sits on; classic items get a silver rim,
// the special powers a golden one.
void Token(cairo_t* cr, Rgb fill, bool special) {
    // Layers go from back to front, and the caller adds its symbol afterwards. The coloured disc
    // of 11.6 on a metal disc of 14 leaves a rim 2.4 wide; special changes nothing but the colour
    // of that rim.
    DropShadow(cr, MID + 1, MID + 2, 15, 15, 0.45);
    Circle(cr, MID, MID, 14);
    SetColour(cr, special ? Hex(255, 200, 40) : Hex(215, 225, 240));
    cairo_fill_preserve(cr);
    Outline(cr, 1.4);
    Circle(cr, MID, MID, 11.6);
    FillVertical(cr, 4, 28, Lighter(fill, 0.35), Darker(fill, 0.3));
    Outline(cr, 1, INK, 0.7);
    Shine(cr, MID - 5, MID - 7, 6, 3.5, 0.5);
}

void DrawSpeed(cairo_t* cr) {
    // The streaks are 6, 5 and 4 long at heights 11.5, 16 and 20.5, centred on the middle of the
    // cell. They share one path, so a single Outline strokes them together.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 6.5, 11.5 + i * 4.5);
        cairo_line_to(cr, 12.5 - i, 11.5 + i * 4.5);
    }
    Outline(cr, 1.6, Rgb{1, 1, 1}, 0.9);
    DrawBolt(cr, MID + 2, MID, 19, Hex(255, 220, 40));
}

// The bomb's left edge is at 19 - 6.5 = 12.5 and the arrowhead's tip at 11.5, so the arrow seems
// to push the bomb without covering it.
void DrawPush(cairo_t* cr) {
    DrawBomb(cr, MID + 3, MID + 1.5, 6.5, 0.4, 0);
    cairo_move_to(cr, 5, MID + 1.5);
    cairo_line_to(cr, 11, MID + 1.5);
    Outline(cr, 3.6);
    cairo_move_to(cr, 5, MID + 1.5);
    cairo_line_to(cr, 10, MID + 1.5);
    Outline(cr, 1.8, Rgb{1, 1, 1});
    cairo_move_to(cr, 8, MID - 2.5);
    cairo_line_to(cr, 11.5, MID + 1.5);
    cairo_line_to(cr, 8, MID + 5.5);
    Outline(cr, 1.5, Rgb{1, 1, 1});
}

void DrawDetonator(cairo_t* cr) {
    // a remote with an antenna and a red button
    cairo_move_to(cr, 19, 12);
    cairo_line_to(cr, 22, 5);
    Outline(cr, 1.6);
    Circle(cr, 22, 5, 1.6);
    SetColour(cr, Hex(255, 80, 60));
    cairo_fill(cr);
    // The body is drawn after the antenna and begins at y = 11, which hides the antenna's foot at
    // y = 12.
    RoundedRect(cr, 10, 11, 12, 15, 2);
    FillVertical(cr, 11, 26, Hex(110, 110, 130), Hex(50, 50, 66));
    Outline(cr, 1.2);
    Circle(cr, MID, 16.5, 3.2);
    // The centre and radius repeat those of the circle above so that the shading fits the button;
    // keep the two lines in step.
    FillBall(cr, MID, 16.5, 3.2, Hex(255, 150, 140), Hex(200, 20, 20));
    Outline(cr, 0.9);
    for (double x : {13.5, 18.5}) {
        Circle(cr, x, 22.5, 1.2);
        SetColour(cr, Hex(220, 220, 230));
        cairo_fill(cr);
    }
}

void DrawRapid(cairo_t* cr) {
    DrawBomb(cr, 10.5, 19, 5, 0.3, 0);
    DrawBomb(cr, 21.5, 19, 5, 0.3, 0);
    // The top bomb comes last so that it overlaps the pair behind it and the three read as a pile.
    DrawBomb(cr, MID, 12.5, 5.5, 0.5, 0);
}

// Token has to run before the symbol because it paints an opaque disc. An id with no case draws
// nothing, not even a token.
void DrawItem(cairo_t* cr, int item) {
    switch (item) {
        case ITEM_EXTRA_BOMB:
            Token(cr, Hex(60, 110, 230), false);
            DrawBomb(cr, MID - 1.5, MID + 2, 7.5, 0.6, 0);
            DrawPlus(cr, 22.5, 21.5, 4, Hex(90, 230, 90));
            break;
        case ITEM_RANGE:
            Token(cr, Hex(200, 40, 40), false);
            DrawFlameIcon(cr, MID, MID, 17);
            break;
        case ITEM_SPEED:
            Token(cr, Hex(30, 160, 90), false);
            DrawSpeed(cr);
            break;
        case ITEM_COIN:
            // A coin is already round, so it takes no token, just a shadow of its own.
            DropShadow(cr, MID + 1, MID + 2, 14, 14, 0.45);
            DrawCoin(cr, MID, MID, 12.5);
            break;
        case ITEM_PUSH:
            Token(cr, Hex(140, 70, 210), true);
            DrawPush(cr);
            break;
        case ITEM_DETONATOR:
            Token(cr, Hex(230, 120, 30), true);
            DrawDetonator(cr);
            break;
        case ITEM_RAPID:
            Token(cr, Hex(230, 70, 130), true);
            DrawRapid(cr);
            break;
        case ITEM_SHIELD:
            Token(cr, Hex(30, 150, 200), true);
            DrawShieldIcon(cr, MID, MID, 17, Hex(120, 220, 255));
            break;
        case ITEM_GHOST:
            Token(cr, Hex(80, 70, 150), true);
            DrawGhost(cr, MID, MID + 1, 17, 0.2, 1.0);
            break;
        default: break;
    }
}

// Picks the drawing for one cell; a frame that falls between the ranges stays transparent. The
// three ghost frames sit at -1, -0.2 and +0.6 from the middle with waves of 0, 1/3 and 2/3. A wave
// of 1 would equal 0, so the hem loops smoothly. An item's id is its frame minus FRAME_ITEM_BASE,
// which is separate from the first frame used in the range test.
void DrawItemsFrame(const Cell& cell) {
    cairo_t* cr = cell.cr;
    const int f = cell.frame;
    if (f >= FRAME_BOMB_FIRST && f <= FRAME_BOMB_LAST) DrawBombFrame(cr, f);
    else if (f == FRAME_BLAST_CENTRE) DrawBlastCentre(cr);
    else if (f == FRAME_SHIELD) DrawShieldBubble(cr);
    else if (f >= FRAME_GHOST_FIRST && f <= FRAME_GHOST_LAST)
        DrawGhost(cr, MID, MID - 1 + (f - FRAME_GHOST_FIRST) * 0.8, 26, (f - FRAME_GHOST_FIRST) / 3.0, 0.95);
    else if (f == FRAME_WIN || f == FRAME_WIN_MISSING) DrawMark(cr, f == FRAME_WIN);
    else if (f == FRAME_JOIN) DrawJoin(cr);
    else if (f == FRAME_LEAVE) DrawLeave(cr);
    else if (f >= FRAME_ITEM_FIRST && f <= FRAME_ITEM_LAST) DrawItem(cr, f - FRAME_ITEM_BASE);
}

}  // namespace

// Registers the sheet with DrawItemsFrame as its painter. The drawings use many hues, hence Rgba.
void AddItemPictures(std::vector<PictureSpec>& out) {
    out.push_back(Sheet(PIC_ITEMS, COLUMNS, PngColour::Rgba, DrawItemsFrame));
}
