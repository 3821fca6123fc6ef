// The generated pictures: every file at every resolution, exact grid sizes,
// the same content at each resolution, font layout, frames that must be told
// apart, byte-identical output from two generator runs, and compressed files
// that hold exactly the pixels of uncompressed ones.
#define STB_IMAGE_HEADER_ONLY
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/constants.h"
#include "game/presentation/font_metrics.h"

namespace {

namespace fs = std::filesystem;

// Checks the game's picture files by measuring them, without reference images. Load decodes a file
// to RGBA, Frame cuts one grid cell out and shrinks it to a small square over a backdrop colour,
// and MeanDifference, SpriteDifference or Coverage turns such squares into a number that a test
// holds against a threshold. The PictureCase constants describe the grids, and the factor given to
// Frame has to belong to the resolution that was loaded. The last two tests run the generator
// itself and compare the files it writes.
constexpr int FACTOR_LIST[] = {1, 2, 4};
// Shares its index with FACTOR_LIST: resolution 2 means the suffix "-hd2" and four times the base
// size. RESOLUTIONS must equal the length of both lists.
constexpr const char* SUFFIXES[] = {"", "-hd", "-hd2"};
constexpr int RESOLUTIONS = 3;
constexpr int BYTES_PER_RGBA_PIXEL = 4;
constexpr int ALPHA = 3;
// Half of full alpha: fainter pixels at a glyph's soft edge do not count as ink when its extent is
// measured.
constexpr int INK_ALPHA = 128;

// Cell sizes are in base pixels and get multiplied by the resolution's factor. The name is a
// borrowed pointer, so its string must outlive the case. The channel count is the one stored in
// the file, not the four that Load expands to.
struct PictureCase {
    const char* name;
    int cellW, cellH, frames, columns, channels;
};

// What the game reads (the shared picture layout) with the grid columns and
// channels the generator lays each file out in.
constexpr PictureCase Case(const PictureLayout& layout, int columns, int channels) {
    return {layout.name, layout.cellW, layout.cellH, layout.frames, columns, channels};
}
constexpr int GREY_ALPHA_CHANNELS = 2;
constexpr PictureCase WORLD = Case(PIC_WORLD, 8, BYTES_PER_RGBA_PIXEL), ITEMS = Case(PIC_ITEMS, 8, BYTES_PER_RGBA_PIXEL),
                      FLAMES = Case(PIC_EXPLODE, EXPLODE_FRAMES_PER_ROW, BYTES_PER_RGBA_PIXEL),
                      BADGES_CASE = Case(PIC_BADGES, 8, GREY_ALPHA_CHANNELS), FONT = Case(PIC_FONT, 16, GREY_ALPHA_CHANNELS),
                      TESTCARD = Case(PIC_TESTCARD, 1, BYTES_PER_RGBA_PIXEL), MAKER_LOGO = Case(PIC_MAKER_LOGO, 1, BYTES_PER_RGBA_PIXEL),
                      DPAD = Case(PIC_DPAD, 4, GREY_ALPHA_CHANNELS), BUTTONS = Case(PIC_BUTTONS, 4, BYTES_PER_RGBA_PIXEL),
                      PARTS = Case(PIC_PARTS, 16, GREY_ALPHA_CHANNELS), ICONS = Case(PIC_ICONS, 4, GREY_ALPHA_CHANNELS),
                      LOGO = Case(PIC_LOGO, 1, BYTES_PER_RGBA_PIXEL), MENU = Case(PIC_MENU, 2, GREY_ALPHA_CHANNELS);
const PictureCase PICTURE_CASES[] = {WORLD, ITEMS,  FLAMES, BADGES_CASE, FONT, TESTCARD, MAKER_LOGO,
                                 DPAD,  BUTTONS, PARTS, ICONS,  LOGO, MENU};
// Compares the two counts, so a picture added to the layout stops the build until it has a case
// here.
static_assert(std::size(PICTURE_CASES) == std::size(PICTURES), "every picture of the layout is checked");
constexpr int CHARACTER_COUNT = CHARACTER_IMAGES;
// Kept out of PICTURE_CASES because its name is just the stem of the numbered files; AllPictures
// adds one case per character.
constexpr PictureCase CHARACTER = Case(PIC_CHARACTER, 4, BYTES_PER_RGBA_PIXEL);

// Three digits and the terminator fill the buffer exactly: 7 becomes "007". A number above 999
// would be cut short.
std::string CharacterName(int n) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", n);
    return PIC_CHARACTER.name + std::string(digits);
}

std::vector<PictureCase> AllPictures() {
    std::vector<PictureCase> all(std::begin(PICTURE_CASES), std::end(PICTURE_CASES));
    // The cases point into these strings, so they must live on after the return. All names are
    // added before the first c_str() is taken, since a growing vector may move its strings. Each
    // call refills the list, which makes the character names in an earlier result invalid.
    static std::vector<std::string> names;
    names.clear();
    for (int i = 1; i <= CHARACTER_COUNT; ++i) names.push_back(CharacterName(i));
    for (const std::string& n : names) {
        PictureCase c = CHARACTER;
        c.name = n.c_str();
        all.push_back(c);
    }
    return all;
}

std::string PathOf(const std::string& name, int resolution) {
    return std::string(FUZEBRIX_DATA_DIR) + "/" + name + SUFFIXES[resolution] + ".png";
}

// A decoded picture, always expanded to RGBA for comparisons.
struct Picture {
    // The channel count is what the file holds, while px has four bytes per pixel whatever that
    // count is.
    int w = 0, h = 0, channels = 0;
    std::vector<unsigned char> px;
    bool ok() const { return !px.empty(); }
    // Coordinates are not checked and must lie inside the picture. In a picture 10 pixels wide, x
    // 3 and y 2 give byte (2 * 10 + 3) * 4 = 92.
    const unsigned char* at(int x, int y) const { return &px[(size_t(y) * w + x) * BYTES_PER_RGBA_PIXEL]; }
};

// A file that cannot be decoded gives a picture with empty px, which ok() reports; test that
// before calling at(). Asking stb_image for four components expands the pixels but still reports
// the file's own count in p.channels.
Picture Load(const std::string& path) {
    Picture p;
    unsigned char* data = stbi_load(path.c_str(), &p.w, &p.h, &p.channels, BYTES_PER_RGBA_PIXEL);
    if (data) {
        p.px.assign(data, data + size_t(p.w) * p.h * BYTES_PER_RGBA_PIXEL);
        stbi_image_free(data);
    }
    return p;
}

// One frame as premultiplied RGBA floats composited over a backdrop colour,
// box-averaged down to out x out pixels.
std::vector<double> Frame(const Picture& p, const PictureCase& c, int factor, int frame, int out,
                          const double backdrop[3]) {
    // Frames run left to right, then down. With 8 columns and 32-pixel cells, frame 10 is column 2
    // of row 1 and starts at x 64, y 32.
    const int cw = c.cellW * factor, ch = c.cellH * factor;
    const int x0 = (frame % c.columns) * cw, y0 = (frame / c.columns) * ch;
    // The weights count how many source pixels fall on each output pixel, since the boxes can
    // differ in size.
    std::vector<double> sum(size_t(out) * out * BYTES_PER_RGBA_PIXEL, 0.0), weight(size_t(out) * out, 0.0);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const unsigned char* q = p.at(x0 + x, y0 + y);
            const double a = q[ALPHA] / 255.0;
            // Integer division picks the output pixel: with 64 pixels shrunk to 13, x 4 gives 52 /
            // 64 = 0 and x 5 gives 65 / 64 = 1. An out larger than the cell's width or height
            // would leave output pixels with no source, and the division below would be 0 / 0. A
            // cell that is not square is squeezed into a square.
            const int ox = x * out / cw, oy = y * out / ch;
            double* s = &sum[(size_t(oy) * out + ox) * BYTES_PER_RGBA_PIXEL];
            // A fully transparent pixel contributes exactly the backdrop, so colour hidden under
            // zero alpha cannot make two frames look different.
            for (int k = 0; k < 3; ++k) s[k] += q[k] * a + backdrop[k] * (1 - a);
            // Alpha is averaged on its own, without the backdrop, because Coverage needs to know
            // how much of the cell is filled.
            s[ALPHA] += q[ALPHA];
            weight[size_t(oy) * out + ox] += 1;
        }
    for (size_t i = 0; i < weight.size(); ++i)
        for (int k = 0; k < BYTES_PER_RGBA_PIXEL; ++k) sum[i * BYTES_PER_RGBA_PIXEL + k] /= weight[i];
    return sum;
}

// The result is on the 0 to 255 scale, with alpha counted as a fourth component. Both frames must
// come from the same output size, because a alone sets the loop's length.
double MeanDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::fabs(a[i] - b[i]);
    return d / a.size();
}

// Mean difference over the pixels either frame covers.
double SpriteDifference(const std::vector<double>& a, const std::vector<double>& b) {
    // Pixels empty in both frames are left out, so a wide clear margin does not dilute the result.
    // If 100 of 400 pixels are covered and differ by 40 in each component, this gives 40 where
    // MeanDifference gives 10. Two empty frames give 0, as if identical.
    double d = 0;
    size_t covered = 0;
    for (size_t i = 0; i < a.size(); i += BYTES_PER_RGBA_PIXEL) {
        if (a[i + ALPHA] == 0 && b[i + ALPHA] == 0) continue;
        ++covered;
        for (int k = 0; k < BYTES_PER_RGBA_PIXEL; ++k) d += std::fabs(a[i + k] - b[i + k]);
    }
    return covered ? d / (covered * BYTES_PER_RGBA_PIXEL) : 0;
}

// Returns mean alpha from 0 to 1. A half-filled opaque cell and a full cell at half alpha both
// give about 0.5.
double Coverage(const std::vector<double>& f) {
    double a = 0;
    for (size_t i = ALPHA; i < f.size(); i += BYTES_PER_RGBA_PIXEL) a += f[i];
    return a / (f.size() / BYTES_PER_RGBA_PIXEL) / 255.0;
}

const double GREY_BACKDROP[3] = {128, 128, 128};

TEST(Pictures, EveryFileHasItsExactGridAtEveryResolution) {
    for (const PictureCase& c : AllPictures())
        for (int r = 0; r < RESOLUTIONS; ++r) {
            SCOPED_TRACE(PathOf(c.name, r));
            const Picture p = Load(PathOf(c.name, r));
            ASSERT_TRUE(p.ok()) << stbi_failure_reason();
            // Rounds up, so a partly filled last row still counts: 17 frames in 8 columns need (17
            // + 7) / 8 = 3 rows.
            const int rows = (c.frames + c.columns - 1) / c.columns;
            EXPECT_EQ(p.w, c.columns * c.cellW * FACTOR_LIST[r]);
            EXPECT_EQ(p.h, rows * c.cellH * FACTOR_LIST[r]);
            EXPECT_EQ(p.channels, c.channels);
            EXPECT_GE(c.columns * rows, c.frames);
        }
}

TEST(Pictures, HigherResolutionsShowTheSameContent) {
    for (const PictureCase& c : AllPictures()) {
        const Picture base = Load(PathOf(c.name, 0));
        ASSERT_TRUE(base.ok()) << c.name;
        // compared at a quarter of the base size: pixel snapping may move a
        // glyph's thin strokes by a pixel at the base size
        const int out = std::max(4, std::min(c.cellW, c.cellH) / 4);
        // Both pictures are shrunk to the same out x out squares, which makes different
        // resolutions comparable. The worst frame is kept so that a failure names it once per
        // file.
        for (int r = 1; r < RESOLUTIONS; ++r) {
            const Picture hd = Load(PathOf(c.name, r));
            ASSERT_TRUE(hd.ok()) << c.name;
            double worst = 0;
            int worstFrame = 0;
            for (int f = 0; f < c.frames; ++f) {
                const double d = MeanDifference(Frame(base, c, 1, f, out, GREY_BACKDROP),
                                                Frame(hd, c, FACTOR_LIST[r], f, out, GREY_BACKDROP));
                if (d > worst) worst = d, worstFrame = f;
            }
            EXPECT_LT(worst, 14.0) << c.name << SUFFIXES[r] << " frame " << worstFrame;
        }
    }
}

// Each glyph sits in the middle of its advance box (the game's advance with
// its per-letter correction), which starts half a standard advance left of
// the handle.
TEST(Pictures, FontGlyphsAreCentredOnTheirHandles) {
    const PictureCase& font = FONT;
    for (int r = 0; r < RESOLUTIONS; ++r) {
        const Picture p = Load(PathOf(font.name, r));
        ASSERT_TRUE(p.ok());
        // One size serves both directions here, so the font's cells must be square.
        const int f = FACTOR_LIST[r], cell = font.cellW * f;
        for (int code = FONT_FIRST_CHAR; code <= 126; ++code) {
            const int frame = code - FONT_FIRST_CHAR, x0 = (frame % font.columns) * cell, y0 = (frame / font.columns) * cell;
            // The box starts inside out, so the first ink pixel sets all four sides. A glyph
            // without ink keeps right at -1, and this is how a blank space and a missing letter
            // are recognised.
            int left = cell, right = -1, top = cell, bottom = -1;
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x)
                    if (p.at(x0 + x, y0 + y)[ALPHA] >= INK_ALPHA) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            if (code == ' ') {
                EXPECT_LT(right, 0) << "space must be empty";
                continue;
            }
            ASSERT_GE(right, left) << "empty glyph " << char(code) << " at factor " << f;
            // The box's left edge is fixed, so a correction to its width moves the middle by half
            // as much. At factor 2, a correction of -4 base pixels shifts the expected centre by
            // -4 * 2 / 2 = -4 file pixels.
            const double expectX = cell / 2.0 + FontAdvanceCorrection(code) * f / 2.0;
            // Right is the last inked column itself, hence the + 1: ink in columns 3 to 6 spans
            // the edges 3 to 7, and its centre is 5. The tolerance grows with the factor and stays
            // at 1.6 base pixels.
            EXPECT_NEAR((left + right + 1) / 2.0, expectX, 1.6 * f) << char(code) << " at factor " << f;
            // Height is checked for capitals and digits alone. Lower case, signs, J and Q may have
            // ink that is not centred vertically.
            if ((std::isupper(code) && code != 'J' && code != 'Q') || std::isdigit(code)) {
                EXPECT_NEAR((top + bottom + 1) / 2.0, cell / 2.0, 1.6 * f) << char(code) << " at factor " << f;
            }
        }
    }
}

TEST(Pictures, DefaultFontIsOneRowWithEmptySideColumns) {
    const Picture p = Load(std::string(FUZEBRIX_DATA_DIR) + "/vorp_font.png");
    ASSERT_TRUE(p.ok());
    constexpr int GLYPHS = 96;
    ASSERT_EQ(p.w % GLYPHS, 0);
    // The cell width comes from the picture, so the font may change size as long as its width
    // divides by 96.
    const int cell = p.w / GLYPHS;
    ASSERT_GE(cell, 4);
    for (int g = 0; g < GLYPHS; ++g) {
        double inner = 0;
        for (int y = 0; y < p.h; ++y) {
            // With both side columns clear, two neighbouring glyphs have at least two transparent
            // columns between them and cannot run together.
            EXPECT_EQ(p.at(g * cell, y)[ALPHA], 0) << "left border of glyph " << g;
            EXPECT_EQ(p.at(g * cell + cell - 1, y)[ALPHA], 0) << "right border of glyph " << g;
            for (int x = 1; x < cell - 1; ++x) inner += p.at(g * cell + x, y)[ALPHA];
        }
        // The glyphs cover codes 32 to 127. Code 127 is no printable character, so its cell may be
        // empty or drawn.
        const int code = 32 + g;
        if (code == ' ') {
            EXPECT_EQ(inner, 0);
        } else if (code < 127) {
            EXPECT_GT(inner, 0) << "glyph " << char(code);
        }
    }
}

struct Floor {
    double rgb[3];
};
// One RGB colour per theme, indexed by theme number, so there must be at least THEME_COUNT
// entries.
const Floor THEME_FLOORS[6] = {{{0, 120, 0}}, {{30, 30, 80}}, {{40, 100, 40}},
                               {{140, 140, 40}}, {{60, 30, 0}}, {{180, 80, 80}}};

// Hard, soft and the three tough stages must differ on their own floor even
// when a cell is drawn only 13 pixels wide. The last layer of a tough block
// behaves like a soft block, so it only needs to differ from it visibly.
TEST(Pictures, BlockKindsDifferInEveryThemeAtArenaSizes) {
    const PictureCase& world = WORLD;
    const Picture p = Load(PathOf(world.name, 0));
    ASSERT_TRUE(p.ok());
    // The order matters: soft stands before soft-last, and the looser limit of 3.0 below is chosen
    // for that order of the pair. Swapping them would hold the pair to 6.0.
    const int codes[] = {CELL_HARD, CELL_SOFT, CELL_SOFT_LAST, CELL_TOUGH_HIT, CELL_TOUGH};
    for (int t = 0; t < THEME_COUNT; ++t)
        for (int small : {13, 32}) {
            std::vector<std::vector<double>> frames;
            for (int code : codes) {
                // Cell codes start at 1 and frames at 0, so code 1 is the first frame of its
                // theme's group. The theme's floor is the backdrop, because a block has to stand
                // out from the others where it is really seen.
                frames.push_back(Frame(p, world, 1, t * THEME_BLOCK_FRAMES + code - 1, small, THEME_FLOORS[t].rgb));
                EXPECT_GT(Coverage(frames.back()), 0.8) << "theme " << t << " code " << code;
            }
            for (size_t i = 0; i < frames.size(); ++i)
                for (size_t j = i + 1; j < frames.size(); ++j)
                    EXPECT_GT(MeanDifference(frames[i], frames[j]), codes[i] == CELL_SOFT && codes[j] == CELL_SOFT_LAST ? 3.0 : 6.0)
                        << "theme " << t << " codes " << codes[i] << "/" << codes[j] << " at " << small;
        }
}

TEST(Pictures, ItemsAreRoundAndUnlikeBlocks) {
    const PictureCase& world = WORLD;
    const PictureCase& items = ITEMS;
    const Picture w = Load(PathOf(world.name, 0)), it = Load(PathOf(items.name, 0));
    ASSERT_TRUE(w.ok() && it.ok());
    for (int k = FRAME_ITEM_FIRST; k <= FRAME_ITEM_LAST; ++k) {
        const std::vector<double> item = Frame(it, items, 1, k, 32, GREY_BACKDROP);
        // a round token leaves the cell's corners clear; blocks fill them
        EXPECT_LT(Coverage(item), 0.8) << "item frame " << k;
        // A circle touching all four sides covers pi / 4, about 0.785 of its cell, just under the
        // upper limit. One with three quarters of that diameter covers about 0.44, just over the
        // lower one.
        EXPECT_GT(Coverage(item), 0.4) << "item frame " << k;
        // Starting at k + 1 compares each pair of items once and skips comparing an item with
        // itself.
        for (int other = k + 1; other <= FRAME_ITEM_LAST; ++other)
            EXPECT_GT(MeanDifference(item, Frame(it, items, 1, other, 32, GREY_BACKDROP)), 8.0)
                << "items " << k << " and " << other;
        for (int t = 0; t < THEME_COUNT; ++t)
            for (int code : {CELL_HARD, CELL_SOFT, CELL_SOFT_LAST, CELL_TOUGH_HIT, CELL_TOUGH})
                EXPECT_GT(MeanDifference(item, Frame(w, world, 1, t * THEME_BLOCK_FRAMES + code - 1, 32,
                                                     GREY_BACKDROP)),
                          15.0)
                    << "item " << k << " vs theme " << t << " code " << code;
    }
}

TEST(Pictures, BombFuseBurnsDownFrameByFrame) {
    const PictureCase& items = ITEMS;
    // The largest files are used, so the Frame calls below pass factor 4. A factor that does not
    // match the file would cut out the wrong area.
    const Picture it = Load(PathOf(items.name, 2));
    ASSERT_TRUE(it.ok());
    // Stops one short of the last bomb frame because each frame is compared with its successor.
    // The limit is low since little of the picture changes from one frame to the next.
    for (int f = FRAME_BOMB_FIRST; f < FRAME_BOMB_LAST; ++f)
        EXPECT_GT(MeanDifference(Frame(it, items, 4, f, 32, GREY_BACKDROP), Frame(it, items, 4, f + 1, 32, GREY_BACKDROP)),
                  0.3)
            << "bomb frames " << f << " and " << f + 1;
    for (int f : {int(FRAME_BLAST_CENTRE), int(FRAME_SHIELD), int(FRAME_GHOST_FIRST), FRAME_GHOST_FIRST + 1,
                  int(FRAME_GHOST_LAST), int(FRAME_WIN),
                  int(FRAME_WIN_MISSING), int(FRAME_JOIN), int(FRAME_LEAVE)})
        EXPECT_GT(Coverage(Frame(it, items, 4, f, 32, GREY_BACKDROP)), 0.1) << "frame " << f;
}

TEST(Pictures, FlamesFadeFromTheEighthFrameToTheFirst) {
    const PictureCase& flames = FLAMES;
    const Picture p = Load(PathOf(flames.name, 0));
    ASSERT_TRUE(p.ok());
    for (int row = 0; row < EXPLODE_ROWS; ++row) {
        // Each row runs from spent to fresh, so the last frame of a row is the full flame. Playing
        // it as a fade means counting frames downwards.
        const int first = row * EXPLODE_FRAMES_PER_ROW, last = first + EXPLODE_FRAMES_PER_ROW - 1;
        const double fresh = Coverage(Frame(p, flames, 1, last, 32, GREY_BACKDROP));
        const double spent = Coverage(Frame(p, flames, 1, first, 32, GREY_BACKDROP));
        EXPECT_GT(fresh, 0.5) << "row " << row;
        EXPECT_GT(spent, 0.02) << "row " << row;
        EXPECT_GT(fresh, spent * 2) << "row " << row;
    }
}

TEST(Pictures, TwentyDistinctCharactersWithWalkingFrames) {
    std::vector<Picture> cast;
    for (int i = 1; i <= CHARACTER_COUNT; ++i) {
        cast.push_back(Load(PathOf(CharacterName(i), 0)));
        ASSERT_TRUE(cast.back().ok());
    }
    // The first walking step of each direction. Characters are compared facing the same way, so a
    // difference in pose cannot stand in for a difference in looks.
    for (int frame : {DIR_RIGHT * CHARACTER_STEPS, DIR_LEFT * CHARACTER_STEPS, DIR_UP * CHARACTER_STEPS,
                      DIR_DOWN * CHARACTER_STEPS}) {
        std::vector<std::vector<double>> pics;
        for (const Picture& p : cast) pics.push_back(Frame(p, CHARACTER, 1, frame, 64, GREY_BACKDROP));
        for (int a = 0; a < CHARACTER_COUNT; ++a)
            for (int b = a + 1; b < CHARACTER_COUNT; ++b)
                EXPECT_GT(SpriteDifference(pics[a], pics[b]), 12.0) << "characters " << a + 1 << " and " << b + 1;
    }
    // Counts through the directions, so DIR_RIGHT to DIR_DOWN must be consecutive values that
    // include all four. Neighbouring steps are compared; the last step is not compared with the
    // first.
    for (const Picture& p : cast)
        for (int facing = DIR_RIGHT; facing <= DIR_DOWN; ++facing)
            for (int step = 0; step + 1 < CHARACTER_STEPS; ++step)
                EXPECT_GT(MeanDifference(Frame(p, CHARACTER, 1, facing * CHARACTER_STEPS + step, 64, GREY_BACKDROP),
                                         Frame(p, CHARACTER, 1, facing * CHARACTER_STEPS + step + 1, 64, GREY_BACKDROP)),
                          0.2);
}

TEST(Pictures, NamedInterfaceFramesAreDrawn) {
    struct Named {
        const PictureCase& picture;
        int frame;
    };
    const Named named[] = {{ICONS, ICON_PAUSE},        {ICONS, ICON_QUIT},           {ICONS, ICON_PLAY},
                           {ICONS, ICON_RING},         {BUTTONS, BUTTON_PLAY},       {BUTTONS, BUTTON_GEAR_OUTER},
                           {BUTTONS, BUTTON_GEAR_MIDDLE}, {BUTTONS, BUTTON_GEAR_INNER}, {BUTTONS, BUTTON_CREDITS},
                           {MENU, MENU_WATERMARK},     {MENU, MENU_TROPHY},          {LOGO, 0},
                           {TESTCARD, 0},              {MAKER_LOGO, 0},               {DPAD, DPAD_REST}};
    for (const Named& n : named) {
        const PictureCase& c = n.picture;
        // Resolution 1 goes with the factor 2 passed to Frame below. The output side is the
        // shorter base side, half of what the file has, so no output pixel is left without a
        // source.
        const Picture p = Load(PathOf(c.name, 1));
        ASSERT_TRUE(p.ok()) << c.name;
        EXPECT_GT(Coverage(Frame(p, c, 2, n.frame, std::min(c.cellW, c.cellH), GREY_BACKDROP)), 0.05)
            << c.name << " frame " << n.frame;
    }
}

TEST(Pictures, EveryParticleIsALightSprite) {
    const PictureCase& parts = PARTS;
    const Picture p = Load(PathOf(parts.name, 0));
    ASSERT_TRUE(p.ok());
    // Over black, a component comes out as colour times alpha, so a particle that is dark or
    // nearly transparent cannot reach the brightness limit.
    const double clear[3] = {0, 0, 0};
    for (int f = 0; f < parts.frames; ++f) {
        const std::vector<double> px = Frame(p, parts, 1, f, 8, clear);
        EXPECT_GT(Coverage(px), 0.02) << "particle " << f;
        double brightest = 0;
        // Looks at the first component alone. The particle file holds grey and alpha, which
        // stb_image expands to equal red, green and blue, so red stands for all three.
        for (size_t i = 0; i < px.size(); i += BYTES_PER_RGBA_PIXEL) brightest = std::max(brightest, px[i]);
        EXPECT_GT(brightest, 100) << "particle " << f;
    }
}

// Paths are relative to dir so that lists from different roots can be compared. They are sorted
// because directory iteration has no specified order.
std::vector<std::string> FilesUnder(const fs::path& dir) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), dir).string());
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps line-end translation out of the comparison. A file that cannot be opened reads
// as an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Pictures, TwoGeneratorRunsWriteIdenticalBytes) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    // The removal that follows clears leftovers of an earlier process with the same id, which
    // would otherwise join the file lists.
    const fs::path root = fs::temp_directory_path() / ("fuzebrix_datagen_" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::vector<fs::path> data;
    for (const char* run : {"a", "b"}) {
        data.push_back(root / run / "data");
        // low priority: the window tests running beside it must keep their pace
        const std::string cmd = std::string("nice -n 19 \"") + FUZEBRIX_DATAGEN + "\" \"" + data.back().string() + "\" \"" +
                                (root / run / "sheets").string() + "\"";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    const std::vector<std::string> a = FilesUnder(data[0]), b = FilesUnder(data[1]);
    EXPECT_EQ(a, b);
    // Two empty outputs would also be equal, so a minimum is required: three resolutions of each
    // picture and character, plus at least one further file.
    EXPECT_GE(a.size(), size_t(3 * (std::size(PICTURE_CASES) + CHARACTER_COUNT) + 1));
    for (const std::string& f : a)
        EXPECT_TRUE(ReadAll(data[0] / f) == ReadAll(data[1] / f)) << f << " differs between runs";
    fs::remove_all(root);
}

// The generator's uncompressed pictures against the game's files: the same
// files, and each decodes to the same size, components and pixels.
TEST(Pictures, CompressedFilesHoldTheStoredPixels) {
    const fs::path stored = fs::temp_directory_path() / ("fuzebrix_stored_" + std::to_string(::getpid()));
    fs::remove_all(stored);
    const std::string cmd =
        std::string("nice -n 19 \"") + FUZEBRIX_DATAGEN + "\" --stored-pictures \"" + stored.string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::vector<std::string> pictures;
    // The data directory may hold other kinds of file, while the generator's output here must
    // consist of exactly these pictures.
    for (const std::string& f : FilesUnder(FUZEBRIX_DATA_DIR))
        if (fs::path(f).extension() == ".png") pictures.push_back(f);
    EXPECT_EQ(FilesUnder(stored), pictures);
    for (const std::string& f : FilesUnder(stored)) {
        int w[2] = {}, h[2] = {}, comps[2] = {};
        unsigned char* px[2];
        // The final 0 keeps the file's own number of components, so a compressed picture that lost
        // its alpha shows up as a mismatch and is not expanded back to four.
        px[0] = stbi_load((stored / f).string().c_str(), &w[0], &h[0], &comps[0], 0);
        px[1] = stbi_load((fs::path(FUZEBRIX_DATA_DIR) / f).string().c_str(), &w[1], &h[1], &comps[1], 0);
        EXPECT_TRUE(px[0] && px[1]) << f;
        if (px[0] && px[1]) {
            EXPECT_TRUE(w[0] == w[1] && h[0] == h[1] && comps[0] == comps[1]) << f;
            // The sizes are compared again before memcmp, whose length comes from the first
            // picture: if the second were smaller, it would be read past its end.
            EXPECT_TRUE(w[0] == w[1] && h[0] == h[1] && comps[0] == comps[1] &&
                        std::memcmp(px[0], px[1], size_t(w[0]) * size_t(h[0]) * size_t(comps[0])) == 0)
                << f << " decodes to other pixels";
        }
        stbi_image_free(px[0]);
        stbi_image_free(px[1]);
    }
    fs::remove_all(stored);
}

}  // namespace
