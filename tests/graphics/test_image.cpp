// Images cut into frames: strips, grids, padding and centring flags, the
// whole-surface flag and the layout error. Headless.
#include <cstdio>
#include <functional>

#include "tests/graphics/graphics_test_util.h"

namespace {

// Holds the image under test and frees it in TearDown before the base fixture's own teardown runs.
// Tests fill the pointer through Strip or by assigning it themselves, so the fixture owns whatever
// it points to at the end.
class Images : public HeadlessGraphicsTest {
protected:
    c_Image* image = nullptr;
    void TearDown() override {
        delete image;
        HeadlessGraphicsTest::TearDown();
    }
    // Deletes the image of the previous call first, so a test can call this repeatedly, but a
    // pointer kept from an earlier call is dead. The fixture still owns the result.
    c_Image* Strip(int width, int height, int frames, int flags) {
        delete image;
        image = (new c_Image())->p_Init(g->CreateSurface(width, height), frames, flags);
        return image;
    }
    // Collects the left edges in frame order, so that one vector comparison checks the positions
    // and the frame count together.
    std::vector<int> FrameXs() const {
        std::vector<int> xs;
        for (const c_Frame& f : image->m_Frames) xs.push_back(f.m_X);
        return xs;
    }
};

// A 256-pixel strip in 8 frames has 32-pixel cells. Padding takes a pixel off both sides of an
// axis: the frame starts at 1 and is 32 - 2 = 30 long. The centred handle is half the trimmed
// size, so 15 and not 16.
TEST_F(Images, StripFlagsTable) {
    struct Case {
        int flags;
        int firstX, firstY, width, height;
        float handleX, handleY;
        int flagsKept;
    } cases[] = {
        {0, 0, 0, 32, 32, 0, 0, 0},
        {IMAGE_MIDHANDLE, 0, 0, 32, 32, 16, 16, 0},
        {IMAGE_XPADDING, 1, 0, 30, 32, 0, 0, IMAGE_XPADDING},
        {IMAGE_YPADDING, 0, 1, 32, 30, 0, 0, IMAGE_YPADDING},
        {IMAGE_XPADDING | IMAGE_YPADDING, 1, 1, 30, 30, 0, 0, IMAGE_XPADDING | IMAGE_YPADDING},
        {IMAGE_MIDHANDLE | IMAGE_XPADDING | IMAGE_YPADDING, 1, 1, 30, 30, 15, 15, IMAGE_XPADDING | IMAGE_YPADDING},
    };
    for (const Case& c : cases) {
        Strip(256, 32, 8, c.flags);
        // Must stop the test on a mismatch, because frame 7 is indexed below.
        ASSERT_EQ(image->p_Frames(), 8) << c.flags;
        std::vector<int> xs;
        // Padding shifts the start of each frame but not the pitch: with x padding the edges are
        // 1, 33, 65 and so on up to 225.
        for (int i = 0; i < 8; ++i) xs.push_back(i * 32 + c.firstX);
        EXPECT_EQ(FrameXs(), xs) << c.flags;
        EXPECT_EQ(image->m_Frames[7].m_Y, c.firstY) << c.flags;
        EXPECT_EQ(image->m_Width, c.width) << c.flags;
        EXPECT_EQ(image->m_Height, c.height) << c.flags;
        EXPECT_EQ(image->m_HandleX, c.handleX) << c.flags;
        EXPECT_EQ(image->m_HandleY, c.handleY) << c.flags;
        // IMAGE_MIDHANDLE is used up in setting the handle and is not stored, whereas the padding
        // flags are.
        EXPECT_EQ(image->m_Flags, c.flagsKept) << c.flags;
    }
}

// The handle is a float half of the size: 15 / 2 must give 7.5, where integer division would give
// 7.
TEST_F(Images, OddSizesCentreOnAHalfPixel) {
    Strip(15, 9, 1, IMAGE_MIDHANDLE);
    EXPECT_EQ(image->m_HandleX, 7.5f);
    EXPECT_EQ(image->m_HandleY, 4.5f);
}

// Centring the handle does not trim the frame, so it keeps the flag; padding or a second frame
// loses it.
TEST_F(Images, WholeSurfaceFlagOnlyForOneUntrimmedFrame) {
    EXPECT_EQ(Strip(40, 20, 1, 0)->m_Flags, IMAGE_WHOLE_SURFACE);
    EXPECT_EQ(Strip(40, 20, 1, IMAGE_MIDHANDLE)->m_Flags, IMAGE_WHOLE_SURFACE);
    EXPECT_EQ(Strip(40, 20, 1, IMAGE_XPADDING)->m_Flags, IMAGE_XPADDING);
    EXPECT_EQ(Strip(40, 20, 2, 0)->m_Flags, 0);
    EXPECT_EQ(Strip(41, 20, 2, 0)->m_Width, 20);  // integer division leaves a column over
}

TEST_F(Images, SetHandleReplacesTheCentredHandle) {
    Strip(64, 64, 1, IMAGE_MIDHANDLE);
    image->p_SetHandle(3, 60);
    EXPECT_EQ(image->m_HandleX, 3);
    EXPECT_EQ(image->m_HandleY, 60);
    // Masks the one bit, since a single unpadded frame is also given IMAGE_WHOLE_SURFACE when it
    // is set up.
    EXPECT_EQ(image->m_Flags & IMAGE_MIDHANDLE, 0);
}

// A count of zero must neither divide the width by zero nor make the draw call reach for frame 0,
// which does not exist.
TEST_F(Images, ZeroFramesGiveAnImageThatDrawsNothing) {
    Strip(64, 64, 0, 0);
    EXPECT_EQ(image->p_Frames(), 0);
    bb_graphics_DrawImage(image, 0, 0, 0);
    EXPECT_EQ(g->m_PrimCount, 0);
}

TEST_F(Images, GridCellsRunLeftToRightThenDown) {
    // After the surface come the start position, the cell size, the count, the flags and the
    // source rectangle. Four 16-pixel cells fill a 64-pixel row, so frame 4 opens the second row
    // and frame 15 is the last cell.
    image = (new c_Image())->p_Init2(g->CreateSurface(64, 64), 0, 0, 16, 16, 16, 0, 0, 0, 64, 64);
    ASSERT_EQ(image->p_Frames(), 16);
    EXPECT_EQ(image->m_Frames[3].m_X, 48);
    EXPECT_EQ(image->m_Frames[4].m_X, 0);
    EXPECT_EQ(image->m_Frames[4].m_Y, 16);
    EXPECT_EQ(image->m_Frames[15].m_X, 48);
    EXPECT_EQ(image->m_Frames[15].m_Y, 48);
}

TEST_F(Images, GridWithinASourceRectangle) {
    // Start at (12, 0) inside the source rectangle at (100, 50) of 40 x 40.
    image = (new c_Image())->p_Init2(g->CreateSurface(200, 100), 12, 0, 16, 20, 3, 0, 100, 50, 40, 40);
    ASSERT_EQ(image->p_Frames(), 3);
    // Frame positions are in surface coordinates: the source rectangle's 100 plus the start offset
    // 12.
    EXPECT_EQ(image->m_Frames[0].m_X, 112);
    EXPECT_EQ(image->m_Frames[0].m_Y, 50);
    EXPECT_EQ(image->m_Frames[1].m_X, 100);  // 28 + 16 > 40: the next row starts at 0
    EXPECT_EQ(image->m_Frames[1].m_Y, 70);
    // The start offset applies to the first row only, so this is 100 + 16 and not 112 + 16.
    EXPECT_EQ(image->m_Frames[2].m_X, 116);
}

// A layout that does not fit ends the program with a runtime error.
class ImageErrors : public Images {
protected:
    FILE* emptyInput = nullptr;
    void SetUp() override {
        Images::SetUp();
        emptyInput = std::tmpfile();
        bbSetDebuggerInput(emptyInput);  // the debugger stop reads nothing and ends
    }
    // The debugger input is detached before the file is closed, so that it never refers to a
    // closed stream.
    void TearDown() override {
        bbSetDebuggerInput(nullptr);
        std::fclose(emptyInput);
        Images::TearDown();
    }
    // Expects the load to end in a TestExit with code -1. If it returns normally, the code stays 0
    // and the check fails.
    void ExpectLayoutError(const std::function<void()>& load) {
        testing::internal::CaptureStdout();
        int code = 0;
        try {
            load();
        } catch (const TestExit& e) {
            code = e.code;
        }
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, -1);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and allows more output after the message.
        EXPECT_EQ(out.rfind("Grelm Runtime Error : Image frame outside surface\n", 0), 0u) << out;
    }
};

TEST_F(ImageErrors, SeventeenCellsOfASixteenCellSheet) {
    WriteTestPng(dir.File("sheet.png"), 64, 64, 4, std::vector<unsigned char>(64 * 64 * 4, 200));
    image = bb_graphics_LoadImage2(dir.Path("sheet.png"), 16, 16, 16, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_Frames[4].m_Y, 16);
    // The 4 x 4 sheet is full after 16 cells; a seventeenth would start at y 64, below the
    // surface.
    ExpectLayoutError([&] { bb_graphics_LoadImage2(dir.Path("sheet.png"), 16, 16, 17, 0); });
}

// Even a single cell fails when it is 40 wide in a 32-pixel source, as starting a new row cannot
// make it fit.
TEST_F(ImageErrors, CellWiderThanTheSurface) {
    ExpectLayoutError([&] {
        c_Image wide;
        wide.p_Init2(g->CreateSurface(32, 32), 0, 0, 40, 8, 1, 0, 0, 0, 32, 32);
    });
}

TEST_F(Images, LoadingFollowsTheDataPathRuleAndMissingFilesGiveNone) {
    EXPECT_EQ(bb_graphics_LoadImage(dir.Path("missing.png"), 1, 0), nullptr);
    EXPECT_EQ(bb_graphics_LoadImage2(dir.Path("missing.png"), 8, 8, 1, 0), nullptr);
    // Sixty-four bytes of value 7 exist as a file but lack the PNG signature.
    std::vector<unsigned char> notPng(64, 7);
    FILE* f = std::fopen(dir.File("broken.png").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(notPng.data(), 1, notPng.size(), f);
    std::fclose(f);
    EXPECT_EQ(bb_graphics_LoadImage(dir.Path("broken.png"), 1, 0), nullptr);
    // A bare name is looked up in ./data/.
    EXPECT_EQ(bb_graphics_LoadImage(u"no-such-picture.png", 1, 0), nullptr);
    WriteTestPng(dir.File("strip.png"), 256, 32, 4, std::vector<unsigned char>(256 * 32 * 4, 90));
    image = bb_graphics_LoadImage(dir.Path("strip.png"), 8, IMAGE_MIDHANDLE);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_Surface->Width(), 256);
    // The surface stays 256 wide while a frame is 256 / 8 = 32, which puts the centred handle at
    // 16.
    EXPECT_EQ(image->m_HandleX, 16);
}

}  // namespace
