// The picture layout, defined once: which image slot holds which picture,
// its file name, cell size and frame count, and the named frames of the
// sheets. The game's loader, the picture generator (tools/pictures/) and the
// data tests all read it, so a renamed file, a resized cell or a renumbered
// frame changes all three together or fails to compile.
#pragma once

// ---------------------------------------------------------------- slots
enum ImageSlot {
    IMG_WORLD = 1,       // blocks, theme * THEME_BLOCK_FRAMES + code - 1
    IMG_ITEMS = 2,       // bombs, blast centre, shield, ghost, marks, items
    IMG_EXPLODE = 3,     // flames: 8 rows of 8
    IMG_CHR_BASE = 10,   // slot IMG_CHR_BASE + n holds character n (1..20)
    IMG_CHR_FIRST = 11,
    IMG_CHR_LAST = 30,
    IMG_BADGES = 80,
    IMG_FONT = 90,
    IMG_TESTCARD = 91,
    IMG_MAKER_LOGO = 93,
    IMG_DPAD = 94,
    IMG_BUTTONS = 95,
    IMG_PARTS = 96,
    IMG_ICONS = 97,
    IMG_LOGO = 98,
    IMG_MENU = 99,
};

// ---------------------------------------------------------------- pictures
// One picture the game loads into a slot. The name is the file under data/
// without the resolution suffix ("", "-hd", "-hd2") and ".png"; cells are in
// base pixels (the "-hd" file doubles them, "-hd2" quadruples them).
struct PictureLayout {
    int slot;
    const char* name;
    const char16_t* name16;  // the same name as the game's text
    int cellW, cellH;
    int frames;
};

#define FUZEBRIX_PICTURE(slot, name, cellW, cellH, frames) PictureLayout{slot, name, u"" name, cellW, cellH, frames}

constexpr PictureLayout PIC_WORLD = FUZEBRIX_PICTURE(IMG_WORLD, "world001", 32, 32, 64);
constexpr PictureLayout PIC_ITEMS = FUZEBRIX_PICTURE(IMG_ITEMS, "items", 32, 32, 64);
constexpr PictureLayout PIC_EXPLODE = FUZEBRIX_PICTURE(IMG_EXPLODE, "explode", 32, 32, 64);
constexpr PictureLayout PIC_BADGES = FUZEBRIX_PICTURE(IMG_BADGES, "BadgesA", 64, 64, 64);
constexpr PictureLayout PIC_FONT = FUZEBRIX_PICTURE(IMG_FONT, "fonts/editundo", 16, 16, 128);
constexpr PictureLayout PIC_TESTCARD = FUZEBRIX_PICTURE(IMG_TESTCARD, "common/Testcard_Circle", 256, 256, 1);
constexpr PictureLayout PIC_MAKER_LOGO = FUZEBRIX_PICTURE(IMG_MAKER_LOGO, "common/KWOBLogo", 256, 256, 1);
constexpr PictureLayout PIC_DPAD = FUZEBRIX_PICTURE(IMG_DPAD, "common/dpad", 32, 32, 16);
constexpr PictureLayout PIC_BUTTONS = FUZEBRIX_PICTURE(IMG_BUTTONS, "common/Buttons", 64, 64, 16);
constexpr PictureLayout PIC_PARTS = FUZEBRIX_PICTURE(IMG_PARTS, "parts", 8, 8, 256);
constexpr PictureLayout PIC_ICONS = FUZEBRIX_PICTURE(IMG_ICONS, "common/icons", 32, 32, 16);
constexpr PictureLayout PIC_LOGO = FUZEBRIX_PICTURE(IMG_LOGO, "logo", 256, 128, 1);
constexpr PictureLayout PIC_MENU = FUZEBRIX_PICTURE(IMG_MENU, "menu", 256, 256, 4);

// Character n (1..CHARACTER_IMAGES) is "chr" and n in three digits
// ("chr001"), in slot IMG_CHR_BASE + n; all share this layout.
constexpr PictureLayout PIC_CHARACTER = FUZEBRIX_PICTURE(IMG_CHR_BASE, "chr", 64, 64, 16);
constexpr int CHARACTER_IMAGES = IMG_CHR_LAST - IMG_CHR_BASE;  // 20
constexpr int CHARACTER_FRAMES = 16;
constexpr int CHARACTER_STEPS = 4;  // frame = facing (the arena's DIR_*) * CHARACTER_STEPS + walk step
// The figure stands in the middle half of its cell's width; the rest is
// clear, so pictures may stand closer than their cells.
constexpr float CHARACTER_FIGURE_SHARE = 0.5f;
static_assert(PIC_CHARACTER.frames == CHARACTER_FRAMES && CHARACTER_FRAMES == 4 * CHARACTER_STEPS,
              "four facings of CHARACTER_STEPS frames");

#undef FUZEBRIX_PICTURE

// Every picture but the characters.
constexpr PictureLayout PICTURES[] = {
    PIC_WORLD,  PIC_ITEMS,   PIC_EXPLODE, PIC_BADGES, PIC_FONT,  PIC_TESTCARD, PIC_MAKER_LOGO,
    PIC_DPAD,   PIC_BUTTONS, PIC_PARTS,   PIC_ICONS,  PIC_LOGO,  PIC_MENU,
};

// ---------------------------------------------------------------- frames
// The block sheet (IMG_WORLD): one row of frames per arena theme, block code
// k of theme t at t * THEME_BLOCK_FRAMES + k - 1.
constexpr int THEME_BLOCK_FRAMES = 8;

// The flame sheet (IMG_EXPLODE): rows of animation frames.
constexpr int EXPLODE_ROWS = 8;
constexpr int EXPLODE_FRAMES_PER_ROW = 8;
static_assert(EXPLODE_ROWS * EXPLODE_FRAMES_PER_ROW == PIC_EXPLODE.frames, "flame rows");

// The icon sheet (IMG_ICONS); the rest are spares the generator draws.
enum IconFrame {
    ICON_PAUSE = 0,
    ICON_QUIT = 1,
    ICON_OPTIONS = 2,
    ICON_PLAY = 3,
    ICON_BACK = 4,
    ICON_TICK = 5,
    ICON_RING = 6,
    ICON_SOUND = 7,
    ICON_MUSIC = 8,
};

// The button sheet (IMG_BUTTONS): the options gear is three frames drawn on
// one spot, each turning at its own speed.
enum ButtonFrame { BUTTON_PLAY = 0, BUTTON_GEAR_OUTER = 8, BUTTON_GEAR_MIDDLE = 9, BUTTON_GEAR_INNER = 10, BUTTON_CREDITS = 12 };

// The directional pad sheet (IMG_DPAD): the pad at rest, then up, right,
// down and left pressed; the four arrows alone; the centre; a round base.
enum DpadFrame { DPAD_REST = 0, DPAD_PRESSED_FIRST = 1, DPAD_ARROW_FIRST = 5, DPAD_CENTRE = 9, DPAD_BASE = 10 };

// The menu sheet (IMG_MENU).
enum MenuFrame { MENU_WATERMARK = 0, MENU_TROPHY = 1 };

// ---------------------------------------------------------------- font
// The game's bitmap font (IMG_FONT): one frame per character code from
// FONT_FIRST_CHAR, each centred on its handle.
constexpr int FONT_FIRST_CHAR = 32;
constexpr int FONT_LAST_CHAR = 159;
constexpr int FONT_FRAMES = 128;
constexpr int FONT_ADVANCE = 7;
constexpr int FONT_LINE_HEIGHT = 10;
constexpr int FONT_CELL = 16;
static_assert(PIC_FONT.cellW == FONT_CELL && PIC_FONT.cellH == FONT_CELL && PIC_FONT.frames == FONT_FRAMES,
              "font sheet");
static_assert(FONT_LAST_CHAR - FONT_FIRST_CHAR + 1 == FONT_FRAMES, "one frame per character");
