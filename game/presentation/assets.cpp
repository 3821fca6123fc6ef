// Image and sound slots, loaded in small steps behind the loading screen at
// the picture resolution that suits the window.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "audio/sound_api.h"
#include "game/presentation/asset_prefetch.h"
#include "game/presentation/presentation.h"
#include "graphics/drawing.h"
#include "graphics/image.h"
#include "graphics/picture_file.h"

namespace {

// Both thresholds are compared with a strict greater-than, so a window whose longer side is
// exactly 630 still gets the plain files.
constexpr int HD_THRESHOLD = 630;    // above: the "-hd" files
constexpr int HD2_THRESHOLD = 1230;  // above: the "-hd2" files

const char16_t* const CHARACTER_PREFIX = PIC_CHARACTER.name16;

// The steps run from 1 without a gap because p_Loader advances by adding one. A new step shifts
// the numbers after it, and the asserts below tie the two ranges to LOAD_STEPS, CHARACTER_IMAGES
// and SFX_ARENA_LAST.
enum LoadStep {
    STEP_ICONS = 1,
    STEP_BUTTONS = 2,
    STEP_DPAD = 3,
    STEP_MAKER_LOGO = 4,
    STEP_TESTCARD = 5,
    STEP_FONT = 6,
    STEP_FIRST_SOUND = 7,
    STEP_SPARE_SOUND = 8,
    STEP_CONFIRM_SOUND = 9,
    STEP_MOVE_SOUND = 10,
    STEP_MENU = 11,
    STEP_LOGO = 12,
    STEP_PARTS = 13,
    STEP_BADGES = 14,
    STEP_WORLD = 15,
    STEP_ITEMS = 16,
    STEP_EXPLODE = 17,
    STEP_CHARACTERS_FIRST = 18,
    STEP_CHARACTERS_LAST = 37,
    STEP_SOUNDS_FIRST = 38,
    STEP_SOUNDS_LAST = 57,
};
static_assert(STEP_SOUNDS_LAST == LOAD_STEPS, "57 loading steps");
static_assert(STEP_CHARACTERS_LAST - STEP_CHARACTERS_FIRST + 1 == CHARACTER_IMAGES, "a step per character");
static_assert(STEP_SOUNDS_LAST - STEP_SOUNDS_FIRST + SFX_COIN == SFX_ARENA_LAST, "a step per arena effect");

// Pads on the left only: 7 becomes "007", and a number of more than three digits keeps them all.
String ThreeDigits(int n) {
    String s = bbStringFromInt(n);
    while (s.size() < 3) s = u"0" + s;
    return s;
}

// The picture each loading step loads (the font and the characters below).
struct StepImage {
    int step;
    const PictureLayout* picture;
};
// Looked up by step number, so the order of rows does not matter. The font is listed so that its
// file is decoded ahead too, although p_Loader loads it through p_LoadFont.
const StepImage STEP_IMAGES[] = {
    {STEP_ICONS, &PIC_ICONS},           {STEP_BUTTONS, &PIC_BUTTONS},   {STEP_DPAD, &PIC_DPAD},
    {STEP_MAKER_LOGO, &PIC_MAKER_LOGO}, {STEP_TESTCARD, &PIC_TESTCARD}, {STEP_FONT, &PIC_FONT},
    {STEP_MENU, &PIC_MENU},             {STEP_LOGO, &PIC_LOGO},         {STEP_PARTS, &PIC_PARTS},
    {STEP_BADGES, &PIC_BADGES},         {STEP_WORLD, &PIC_WORLD},       {STEP_ITEMS, &PIC_ITEMS},
    {STEP_EXPLODE, &PIC_EXPLODE},
};

// Cell sizes here are those of the plain files; p_LoadImg multiplies them by the resolution
// factor.
struct StepPictureFile {
    int slot = 0;
    String name;
    int cellW = 0, cellH = 0, frames = 0;
};

// The picture of a loading step; false for a step that loads none.
bool StepPicture(int step, StepPictureFile* out) {
    for (const StepImage& s : STEP_IMAGES) {
        if (s.step != step) continue;
        const PictureLayout& p = *s.picture;
        *out = {p.slot, p.name16, p.cellW, p.cellH, p.frames};
        return true;
    }
    if (step >= STEP_CHARACTERS_FIRST && step <= STEP_CHARACTERS_LAST) {
        // Character numbers start at 1: step 18 gives slot IMG_CHR_BASE + 1 and a name ending in
        // "001", step 37 gives number 20.
        const int n = step - STEP_CHARACTERS_FIRST + 1;
        *out = {IMG_CHR_BASE + n, CHARACTER_PREFIX + ThreeDigits(n), PIC_CHARACTER.cellW, PIC_CHARACTER.cellH,
                PIC_CHARACTER.frames};
        return true;
    }
    // The caller's struct is left as it was, so it must not be read after false.
    return false;
}

// Every slot (and tune) that cannot be loaded is named on standard error with
// its file.
void ReportUnloaded(const std::string& what, const String& path, const std::string& why) {
    std::fprintf(stderr, "%s: cannot load %s (%s)\n", what.c_str(), gxtkDataFileName(path).c_str(), why.c_str());
    std::fflush(stderr);
}

std::string SlotName(const char* kind, int slot) { return std::string(kind) + " slot " + std::to_string(slot); }

// Without a data directory every slot stays empty: say how to make one.
void ReportMissingDataDirectory() {
    const std::string dir = gxtkDataFileName(u"");
    struct stat info;
    if (stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return;
    char cwd[PATH_MAX];
    const char* here = getcwd(cwd, sizeof cwd) ? cwd : ".";
    std::fprintf(stderr,
                 "No data directory %s in %s: the game runs without pictures and sounds. Make it with\n"
                 "  cmake --build build --target fuzebrix_data\n"
                 "in the source folder, and start the game there (./run does both).\n",
                 dir.c_str(), here);
    std::fflush(stderr);
}

}  // namespace

// One long side is enough: 1280 by 720 gives factor 4, 800 by 600 gives 2. The image scale is the
// inverse, 0.25 or 0.5, which makes up for the larger cells of those files.
void c_MyApp::p_ChooseResolution() {
    const int w = bb_graphics_DeviceWidth(), h = bb_graphics_DeviceHeight();
    if (w > HD2_THRESHOLD || h > HD2_THRESHOLD) {
        m_ResFactor = 4;
    } else if (w > HD_THRESHOLD || h > HD_THRESHOLD) {
        m_ResFactor = 2;
    } else {
        m_ResFactor = 1;
    }
    m_ImageScale = 1.0f / float(m_ResFactor);
}

namespace {
// Loading and planning must both build the path here, since the prefetch hands over a picture only
// when the paths are equal.
String ResolutionFileName(const String& name, int factor) {
    if (factor == 2) return name + u"-hd.png";
    if (factor == 4) return name + u"-hd2.png";
    return name + u".png";
}
}  // namespace

// The pixels come from the loader's worker when it has decoded this file
// ahead, else they are decoded here (asset_prefetch.h).
void c_MyApp::p_LoadImg(int slot, const String& name, int cellWidth, int cellHeight, int frames, int flags) {
    const String file = ResolutionFileName(name, m_ResFactor);
    // The old image goes first and the slot is cleared, so it never holds a dangling pointer while
    // Take waits for the worker or decodes.
    delete m_Images[slot];
    m_Images[slot] = nullptr;
    DecodedPicture picture = m_Prefetch->Take(file);
    if (picture.fault != PICTURE_OK) ReportUnloaded(SlotName("Image", slot), file, gxtkPictureFaultText(picture));
    m_Images[slot] = bb_graphics_ImageFromPicture(picture, file, cellWidth * m_ResFactor, cellHeight * m_ResFactor,
                                                  frames, flags);
    // The sizes are in pixels of the chosen file, a cell of 32 at factor 2 being stored as 64, and
    // they are written even when the picture could not be read.
    int* info = m_ImageInfo + slot * IMAGE_INFO_STRIDE;
    info[II_CELL_W] = cellWidth * m_ResFactor;
    info[II_CELL_H] = cellHeight * m_ResFactor;
    info[II_FRAMES] = frames;
}

void c_MyApp::p_LoadFont(int slot, const String& name, int advance, int lineHeight) {
    p_LoadImg(slot, name, FONT_CELL, FONT_CELL, FONT_FRAMES, IMAGE_MIDHANDLE);
    // This has to follow p_LoadImg, which has just filled the same entries with the cell size. The
    // metrics are stored without the resolution factor.
    int* info = m_ImageInfo + slot * IMAGE_INFO_STRIDE;  // a font keeps its metrics in place of the cell size
    info[II_CELL_W] = advance;
    info[II_CELL_H] = lineHeight;
    m_FontSlot = slot;
}

void c_MyApp::p_LoadSFX(int slot) {
    // The empty u"" literal joins with the directory macro at compile time and makes the whole a
    // char16_t string.
    const String file = u"" FUZEBRIX_SFX_DIR + ThreeDigits(slot) + u".wav";
    delete m_Sounds[slot];
    m_Sounds[slot] = bb_audio_LoadSound(file);
    if (!m_Sounds[slot]) p_ReportUnloadedSound(SlotName("Sound", slot), file);
}

void c_MyApp::p_ReportUnloadedSound(const std::string& what, const String& file) {
    // Looked up only after loading has failed, to tell a missing file from an unreadable one.
    const bool exists = access(gxtkDataFileName(file).c_str(), F_OK) == 0;
    ReportUnloaded(what, file, exists ? "not a sound that can be read, or damaged" : "no such file");
}

// Queues the pictures of the next steps for the worker to decode ahead.
void c_MyApp::p_PlanPrefetch(int fromStep) {
    String files[PREFETCH_AHEAD];
    int count = 0;
    StepPictureFile picture;
    // Steps without a picture are passed over and take no place in the queue: from step 7 the
    // files are those of steps 11 to 15. Step order matters because Take serves only the first in
    // line. From step 38 on the count is 0, which empties the queue.
    for (int step = fromStep; step <= LOAD_STEPS && count < PREFETCH_AHEAD; ++step) {
        if (!StepPicture(step, &picture)) continue;
        files[count++] = ResolutionFileName(picture.name, m_ResFactor);
    }
    m_Prefetch->Plan(files, count);
}

namespace {
void LoadAsset(c_MyApp* app, const PictureLayout& a) {
    app->p_LoadImg(a.slot, a.name16, a.cellW, a.cellH, a.frames, IMAGE_MIDHANDLE);
}
}  // namespace

void c_MyApp::p_Reload() {
    m_BgRed = m_BgGreen = m_BgBlue = 0;
    m_BgAlpha = 1;
    p_ChooseResolution();
    ReportMissingDataDirectory();
    // p_WaitStart draws this logo from the first loading frame on, long before step 4. Both direct
    // loads come before p_PlanPrefetch, because taking a file that is not first in line would drop
    // the queue.
    LoadAsset(this, PIC_MAKER_LOGO);
    p_LoadFont(IMG_FONT, PIC_FONT.name16, FONT_ADVANCE, FONT_LINE_HEIGHT);
    m_LoadStep = 1;
    p_PlanPrefetch(1);
}

// Does one step per call and then draws the loading screen. The resolution is chosen anew each
// time, so after a resize the remaining steps name other files; queued pictures of the old size no
// longer match and are dropped.
void c_MyApp::p_Loader() {
    p_ChooseResolution();
    const int step = m_LoadStep;
    // A reload after a change of window size (the loading screen has been
    // shown before) starts a new run.
    if (step == 1 && m_LoadSpin != 0) ReportMissingDataDirectory();
    StepPictureFile picture;
    // StepPicture would accept the font step as well, so this test must come first, or the font's
    // metrics would be left as cell sizes.
    if (step == STEP_FONT) {
        p_LoadFont(IMG_FONT, PIC_FONT.name16, FONT_ADVANCE, FONT_LINE_HEIGHT);
    } else if (StepPicture(step, &picture)) {
        p_LoadImg(picture.slot, picture.name, picture.cellW, picture.cellH, picture.frames, IMAGE_MIDHANDLE);
    }
    switch (step) {
    case STEP_ICONS: p_LoadSFX(SFX_LOGO); break;
    case STEP_MAKER_LOGO:
        // The sound was loaded in step 1. The flag keeps a later loading run from playing it
        // again.
        if (m_LogoSoundPlayed == 0) {
            p_PlaySFX(SFX_LOGO, 1.0f);
            m_LogoSoundPlayed = 1;
        }
        break;
    case STEP_FIRST_SOUND: p_LoadSFX(SFX_COIN); break;
    case STEP_SPARE_SOUND: p_LoadSFX(SFX_SPARE); break;
    case STEP_CONFIRM_SOUND: p_LoadSFX(SFX_CONFIRM); break;
    case STEP_MOVE_SOUND: p_LoadSFX(SFX_MOVE); break;
    default:
        // Step 38 maps to SFX_COIN and step 57 to SFX_ARENA_LAST.
        if (step >= STEP_SOUNDS_FIRST && step <= STEP_SOUNDS_LAST) p_LoadSFX(step - STEP_SOUNDS_FIRST + SFX_COIN);
        break;
    }
    // Step 57 still moves on to 58; the next call finds no such step, sets the counter to 0 and
    // ends the prefetch.
    if (step >= 1 && step <= LOAD_STEPS) {
        m_LoadStep = step + 1;
        p_PlanPrefetch(step + 1);
    } else {
        m_LoadStep = 0;
        m_Prefetch->Finish();  // nothing more to decode: free what loading no longer needs
    }
    p_WaitStart(1);
}

namespace {
constexpr int SPINNER_STEP = 16;   // degrees per loading-screen frame
constexpr int RING_DOTS = 11;
constexpr float RING_DOT_RADIUS = 8;
}  // namespace

void c_MyApp::p_WaitStart(int mode) {
    if (mode != 1) return;
    const float cx = bb_Fuzebrix_jscrw * 0.5f, cy = bb_Fuzebrix_jscrh * 0.5f;
    const float m = std::trunc(bb_Fuzebrix_jscrw < bb_Fuzebrix_jscrh ? bb_Fuzebrix_jscrw : bb_Fuzebrix_jscrh);
    p_CLS2D(40, 40, 80, 1);
    // Also the mark by which p_Loader knows that a loading screen has been shown before.
    m_LoadSpin += SPINNER_STEP;
    // Eleven dots 16 degrees apart span 160 degrees, so the offsets 0 and 180 give two arcs that
    // do not overlap. The last colour value rises from 0 at the first dot to 1 at the last.
    auto ring = [&](int offset, float shade) {
        for (int j = 0; j < RING_DOTS; ++j) {
            const float a = float(m_LoadSpin + offset + SPINNER_STEP * j) * D2R;
            p_SetCol(shade, shade, shade, float(j) / 10.0f);
            p_Oval(float(cx + std::sin(double(a)) * m * 0.25), float(cy - std::cos(double(a)) * m * 0.25),
                   RING_DOT_RADIUS, RING_DOT_RADIUS);
        }
    };
    ring(180, 250);
    p_SetCol(255, 255, 0, 0.8f);
    p_Oval(cx, cy, m * 0.3f, m * 0.3f);
    p_SetCol(250, 160, 60, 0.7f);
    p_Rect(0, bb_Fuzebrix_jscrh * 0.4f, bb_Fuzebrix_jscrw, bb_Fuzebrix_jscrh * 0.2f);
    p_ResetDraw();
    p_DrawImg(IMG_MAKER_LOGO, cx, bb_Fuzebrix_jscrh * 0.48f, 0);
    // Drawn last, so this arc lies over the disc, the band and the logo, while the light one lies
    // beneath them.
    ring(0, 50);
}
