// Staged asset loading at the resolution that suits the window.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "audio/sound_api.h"
#include "game/presentation/asset_prefetch.h"
#include "graphics/image.h"
#include "graphics/picture_file.h"
#include "graphics/surface.h"
#include "tests/game/game_fixture.h"

namespace {

constexpr int STEP_ITEMS_FOR_TEST = 16;  // the step that loads "items"

class AssetsTest : public GameTest {
protected:
    // Replaces the link to the generated data/ by a folder of links to its
    // entries, so that a test can damage or remove single files.
    void UseOwnDataFolder() {
        ASSERT_EQ(unlink("data"), 0);
        ASSERT_EQ(mkdir("data", 0755), 0);
        DIR* d = opendir(FUZEBRIX_DATA_DIR);
        ASSERT_NE(d, nullptr);
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            const std::string from = std::string(FUZEBRIX_DATA_DIR) + "/" + e->d_name;
            ASSERT_EQ(symlink(from.c_str(), ("data/" + std::string(e->d_name)).c_str()), 0);
        }
        closedir(d);
    }
    void ReplaceDataFile(const std::string& name, const std::string& bytes) {
        unlink(("data/" + name).c_str());
        WriteFile(dir + "/data/" + name, bytes);
    }
    template <class F>
    std::string Errors(F body) {
        testing::internal::CaptureStderr();
        body();
        return testing::internal::GetCapturedStderr();
    }
};

// Every image slot with its picture's name, from the shared layout.
struct SlotPicture {
    int slot;
    std::string name;
};
std::vector<SlotPicture> AllSlotPictures() {
    std::vector<SlotPicture> all;
    for (const PictureLayout& p : PICTURES) all.push_back({p.slot, p.name});
    for (int n = 1; n <= CHARACTER_IMAGES; ++n) {
        char number[4];
        std::snprintf(number, sizeof number, "%03d", n);
        all.push_back({PIC_CHARACTER.slot + n, std::string(PIC_CHARACTER.name) + number});
    }
    return all;
}

// Each slot's surface holds exactly the premultiplied pixels of its file at
// this resolution factor, decoded here in place.
void ExpectSlotsHoldTheirFiles(c_MyApp* app, int factor) {
    const char* suffix = factor == 4 ? "-hd2.png" : factor == 2 ? "-hd.png" : ".png";
    for (const SlotPicture& p : AllSlotPictures()) {
        ASSERT_NE(app->m_Images[p.slot], nullptr) << p.name;
        const gxtkSurface* s = app->m_Images[p.slot]->m_Surface;
        DecodedPicture expected = gxtkReadPicture(bbFromUtf8(p.name + suffix));
        gxtkPremultiply(expected);
        ASSERT_NE(expected.pixels, nullptr) << p.name;
        EXPECT_EQ(s->m_Width, expected.width) << p.name;
        EXPECT_EQ(s->m_Height, expected.height) << p.name;
        ASSERT_EQ(s->m_Depth, expected.depth) << p.name;
        const size_t bytes = size_t(expected.width) * size_t(expected.height) * size_t(expected.depth);
        EXPECT_EQ(std::memcmp(s->m_Data, expected.pixels, bytes), 0) << p.name;
        gxtkDiscardPicture(expected);
    }
}

TEST_F(AssetsTest, ResolutionFactorFollowsTheWindowSize) {
    struct Case {
        int w, h, factor;
    } cases[] = {
        {630, 630, 1}, {320, 200, 1}, {631, 400, 2}, {400, 631, 2}, {640, 480, 2}, {1230, 1230, 2}, {1231, 700, 4},
        {1280, 720, 4}, {1920, 1080, 4},
    };
    Start();
    for (const Case& c : cases) {
        host.platform.SetWindowSize(c.w, c.h);
        host.Render();  // the renderer reads the window size at the frame start
        app->p_ChooseResolution();
        EXPECT_EQ(app->m_ResFactor, c.factor) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(app->m_ImageScale, 1.0f / float(c.factor));
    }
}

TEST_F(AssetsTest, LoadsEverySlotIn58Updates) {
    Start(600, 400);  // the plain pictures
    EXPECT_EQ(app->m_LoadStep, 1);
    ASSERT_NE(app->m_Images[IMG_MAKER_LOGO], nullptr);  // shown by the loading screen at once
    ASSERT_NE(app->m_Images[IMG_FONT], nullptr);
    Step(57);
    EXPECT_EQ(app->m_LoadStep, 58);
    Step();
    EXPECT_EQ(app->m_LoadStep, 0);
    for (const PictureLayout& picture : PICTURES) EXPECT_NE(app->m_Images[picture.slot], nullptr) << picture.name;
    for (int slot = IMG_CHR_FIRST; slot <= IMG_CHR_LAST; ++slot) EXPECT_NE(app->m_Images[slot], nullptr) << slot;
    for (int slot : EFFECT_SLOTS) EXPECT_NE(app->m_Sounds[slot], nullptr) << slot;
    // Cell sizes in file pixels and the font's metrics.
    EXPECT_EQ(app->m_Images[IMG_CHR_FIRST]->m_Width, PIC_CHARACTER.cellW);
    EXPECT_EQ(app->m_ImageInfo[IMG_WORLD * IMAGE_INFO_STRIDE + II_CELL_W], PIC_WORLD.cellW);
    EXPECT_EQ(app->m_ImageInfo[IMG_FONT * IMAGE_INFO_STRIDE + II_CELL_W], FONT_ADVANCE);
    EXPECT_EQ(app->m_ImageInfo[IMG_FONT * IMAGE_INFO_STRIDE + II_CELL_H], FONT_LINE_HEIGHT);
    EXPECT_EQ(app->m_ImageInfo[IMG_FONT * IMAGE_INFO_STRIDE + II_FRAMES], FONT_FRAMES);
    EXPECT_EQ(app->m_FontSlot, IMG_FONT);
}

TEST_F(AssetsTest, LogoSoundPlaysOncePerRun) {
    Start();
    Step(3);
    EXPECT_EQ(app->m_SfxChannel, 0);
    Step();  // step 4 plays the logo sound
    EXPECT_EQ(app->m_SfxChannel, 1);
    EXPECT_EQ(app->m_LogoSoundPlayed, 1);
    FinishLoading();
    host.platform.SetWindowSize(500, 400);  // a resize reloads everything...
    host.Render();
    ASSERT_EQ(app->m_LoadStep, 1);
    FinishLoading();
    EXPECT_EQ(app->m_SfxChannel, 1);  // ...without the logo sound
    EXPECT_EQ(app->m_ResFactor, 1);
    EXPECT_EQ(app->m_Images[IMG_CHR_FIRST]->m_Width, PIC_CHARACTER.cellW);  // the plain files
    host.platform.SetWindowSize(800, 600);
    host.Render();
    FinishLoading();
    EXPECT_EQ(app->m_Images[IMG_CHR_FIRST]->m_Width, 2 * PIC_CHARACTER.cellW);  // the "-hd" files
    host.platform.SetWindowSize(1920, 1080);
    host.Render();
    FinishLoading();
    EXPECT_EQ(app->m_Images[IMG_CHR_FIRST]->m_Width, 4 * PIC_CHARACTER.cellW);  // the "-hd2" files
    EXPECT_EQ(app->m_ImageInfo[IMG_WORLD * IMAGE_INFO_STRIDE + II_CELL_W], 4 * PIC_WORLD.cellW);
}

TEST_F(AssetsTest, ScreensWaitWhileLoading) {
    Start();
    Step();
    // The loading screen: dark blue background, ovals of the two rings.
    EXPECT_EQ(app->m_BgRed, 40);
    EXPECT_EQ(app->m_BgBlue, 80);
    EXPECT_EQ(app->m_DrawList[DR_KIND], DRAW_OVAL);
    EXPECT_EQ(app->m_AppState, APP_TITLE);
    EXPECT_EQ(CountImages(IMG_LOGO), 0);  // the title menu is not drawn yet
    FinishLoading();
    Step();
    EXPECT_EQ(CountImages(IMG_LOGO), 1);
}

TEST_F(AssetsTest, SoundFileNamesHaveThreeDigits) {
    Start();
    app->p_LoadSFX(7);
    EXPECT_NE(app->m_Sounds[7], nullptr);  // sfx/007.wav
    app->p_LoadSFX(42);
    EXPECT_EQ(app->m_Sounds[42], nullptr);  // sfx/042.wav does not exist
}

TEST_F(AssetsTest, MissingFilesLeaveTheirSlotsEmpty) {
    ASSERT_EQ(unlink("data"), 0);  // no data directory at all
    const std::string errors = Errors([&] {
        Start();
        FinishLoading();
    });
    for (int slot = 0; slot < IMAGE_SLOTS; ++slot) EXPECT_EQ(app->m_Images[slot], nullptr);
    Step(5);  // screens still run and draw records for empty slots
    host.Render();
    EXPECT_GT(app->m_DrawCount, 0);
    // Standard error says how to make the data and names every slot's file.
    EXPECT_EQ(errors.rfind("No data directory ./data/ in ", 0), 0u) << errors;
    EXPECT_NE(errors.find("cmake --build build --target fuzebrix_data"), std::string::npos);
    EXPECT_NE(errors.find("Image slot 97: cannot load ./data/common/icons-hd.png (no such file)\n"), std::string::npos);
    EXPECT_NE(errors.find("Image slot 30: cannot load ./data/chr020-hd.png (no such file)\n"), std::string::npos);
    EXPECT_NE(errors.find("Sound slot 20: cannot load ./data/sfx/020.wav (no such file)\n"), std::string::npos);
}

// Damaged pictures leave their slots empty, each named with its reason, and
// loading goes on; a sound that cannot be read is named the same way.
TEST_F(AssetsTest, DamagedFilesLeaveTheirSlotsEmptyAndAreNamed) {
    UseOwnDataFolder();
    const std::string menu = ReadFile(std::string(FUZEBRIX_DATA_DIR) + "/menu-hd.png");
    std::string forged = ReadFile(std::string(FUZEBRIX_DATA_DIR) + "/logo-hd.png");
    const unsigned char huge[8] = {0, 0, 0x13, 0x88, 0, 0, 0x13, 0x88};  // 5000 x 5000 in the header
    forged.replace(16, 8, reinterpret_cast<const char*>(huge), 8);
    const struct {
        int slot;
        const char* file;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {IMG_MENU, "menu-hd.png", menu.substr(0, menu.size() / 3), "not a picture that can be read, or damaged"},
        {IMG_LOGO, "logo-hd.png", forged,
         "5000 x 5000 pixels, more than the largest picture the game uses (4096 on a side)"},
        {IMG_BADGES, "BadgesA-hd.png", "", "not a picture that can be read, or damaged"},
    };
    for (const auto& c : cases) ReplaceDataFile(c.file, c.bytes);
    ASSERT_EQ(unlink("data/parts-hd.png"), 0);
    ReplaceDataFile("sfx", "");  // the sound folder is a plain file now
    const std::string errors = Errors([&] {
        Start();
        FinishLoading();
    });
    for (const auto& c : cases) {
        EXPECT_EQ(app->m_Images[c.slot], nullptr) << c.file;
        const std::string line = "Image slot " + std::to_string(c.slot) + ": cannot load ./data/" + c.file + " (" +
                                 c.reason + ")\n";
        EXPECT_NE(errors.find(line), std::string::npos) << line << errors;
    }
    EXPECT_EQ(app->m_Images[IMG_PARTS], nullptr);
    EXPECT_NE(errors.find("Image slot 96: cannot load ./data/parts-hd.png (no such file)\n"), std::string::npos);
    EXPECT_NE(errors.find("Sound slot 98: cannot load ./data/sfx/098.wav"), std::string::npos);
    EXPECT_EQ(errors.find("No data directory"), std::string::npos);
    EXPECT_NE(app->m_Images[IMG_WORLD], nullptr);  // the rest loaded
    EXPECT_NE(app->m_Images[IMG_CHR_LAST], nullptr);
}

// A picture too small for its cells is still a runtime error, and standard
// error names the file.
TEST_F(AssetsTest, APictureTooSmallForItsCellsNamesItsFile) {
    UseOwnDataFolder();
    ReplaceDataFile("items-hd.png", ReadFile(std::string(FUZEBRIX_DATA_DIR) + "/common/dpad.png"));  // 128 x 128
    FILE* noInput = std::tmpfile();
    bbSetDebuggerInput(noInput);  // the debugger stop reads nothing and ends
    int code = 0;
    std::string out;
    const std::string errors = Errors([&] {
        testing::internal::CaptureStdout();
        try {
            Start();
            FinishLoading();
        } catch (const TestExit& e) {
            code = e.code;
        }
        out = testing::internal::GetCapturedStdout();
    });
    bbSetDebuggerInput(nullptr);
    std::fclose(noInput);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(out.rfind("Grelm Runtime Error : Image frame outside surface\n", 0), 0u) << out;
    EXPECT_NE(errors.find("./data/items-hd.png: 128 x 128 pixels are too small for 64 cells of 64 x 64\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(app->m_LoadStep, STEP_ITEMS_FOR_TEST);
}

// The worker decodes ahead, and what every slot ends up holding is what
// loading the file in place gives.
TEST_F(AssetsTest, WorkAheadLoadsTheSamePixelsAsLoadingInPlace) {
    Start();
    for (int i = 0; i < 100 && app->m_LoadStep != 0; ++i) {
        // Each step waits for the worker, so every picture comes from it.
        for (int k = 0; k < 500 && app->m_Prefetch->Finished() < app->m_Prefetch->Queued(); ++k) usleep(10000);
        Step();
    }
    ASSERT_EQ(app->m_LoadStep, 0);
    const int stepPictures = int(sizeof PICTURES / sizeof PICTURES[0]) + CHARACTER_IMAGES;  // each once
    EXPECT_EQ(app->m_Prefetch->m_TakenAhead, stepPictures);
    ExpectSlotsHoldTheirFiles(app, 2);
}

// A change of window size in the middle of loading starts again at the new
// resolution; pictures decoded ahead at the old one are never used.
TEST_F(AssetsTest, AResizeMidwayLoadsEverySlotAtTheNewResolution) {
    Start(600, 400);
    Step(STEP_ITEMS_FOR_TEST);  // the worker is decoding plain character sheets
    host.platform.SetWindowSize(800, 600);
    host.Render();
    ASSERT_EQ(app->m_LoadStep, 1);
    FinishLoading();
    EXPECT_EQ(app->m_ResFactor, 2);
    ExpectSlotsHoldTheirFiles(app, 2);
    host.platform.SetWindowSize(500, 400);  // and back, as a player switching twice
    host.Render();
    Step(3);
    host.platform.SetWindowSize(1300, 900);
    host.Render();
    FinishLoading();
    ExpectSlotsHoldTheirFiles(app, 4);
}

}  // namespace
