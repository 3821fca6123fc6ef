// Staged asset loading at the resolution that suits the window.
#include "audio/sound_api.h"
#include "graphics/image.h"
#include "tests/game/game_fixture.h"

namespace {

using AssetsTest = GameTest;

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
    Start();
    FinishLoading();
    for (int slot = 0; slot < IMAGE_SLOTS; ++slot) EXPECT_EQ(app->m_Images[slot], nullptr);
    Step(5);  // screens still run and draw records for empty slots
    host.Render();
    EXPECT_GT(app->m_DrawCount, 0);
}

}  // namespace
