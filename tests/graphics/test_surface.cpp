// Surfaces: decoded and premultiplied pixels, pixel writes and reads, and
// textures made lazily per OpenGL context.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "graphics/picture_file.h"
#include "startup/startup.h"
#include "support/process.h"
#include "tests/graphics/graphics_test_util.h"

namespace {

using Surfaces = HeadlessGraphicsTest;

// Each case writes a 1 x 1 PNG and loads it, so the surface holds exactly depth bytes and they
// compare directly with out. The products are cut down, not rounded: with alpha 128, 200 × 128 /
// 255 = 100.4 becomes 100, and 255, 200, 100 become 128, 100, 50. Depths 1 and 3 have no alpha and
// pass through unchanged.
TEST_F(Surfaces, LoadKeepsTheFilesDepthAndPremultipliesAlpha) {
    struct Case {
        int depth;
        std::vector<unsigned char> in, out;
        int format;
    } cases[] = {
        {1, {100}, {100}, GL_LUMINANCE},
        {2, {200, 128}, {100, 128}, GL_LUMINANCE_ALPHA},
        {3, {10, 20, 30}, {10, 20, 30}, GL_RGB},
        {4, {255, 200, 100, 128}, {128, 100, 50, 128}, GL_RGBA},
        {4, {255, 90, 7, 0}, {0, 0, 0, 0}, GL_RGBA},  // fully transparent: four zero bytes
    };
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives each case its own file, so no case can load the picture of the one
        // before.
        std::string path = dir.File("p" + std::to_string(n++) + ".png");
        WriteTestPng(path, 1, 1, c.depth, c.in);
        std::unique_ptr<gxtkSurface> s(g->LoadSurface(bbFromUtf8(path)));
        ASSERT_NE(s, nullptr) << path;
        EXPECT_EQ(s->m_Depth, c.depth);
        EXPECT_EQ(s->m_Format, c.format);
        EXPECT_EQ(std::vector<unsigned char>(s->m_Data, s->m_Data + c.depth), c.out) << "depth " << c.depth;
    }
}

// Every colour byte at every alpha, for both depths that carry alpha: the
// colour becomes colour × alpha / 255 truncated, alpha stays.
TEST_F(Surfaces, PremultipliesEveryColourAtEveryAlpha) {
    constexpr int LEVELS = 256;
    for (int depth : {int(DEPTH_GREY_ALPHA), int(DEPTH_RGBA)}) {
        const size_t count = size_t(LEVELS) * LEVELS;
        // The block comes from malloc and is handed over in SetData. The test must not free it
        // afterwards, because it reads the same pixels through s.m_Data.
        unsigned char* pixels = static_cast<unsigned char*>(std::malloc(count * size_t(depth)));
        ASSERT_NE(pixels, nullptr);
        for (int a = 0; a < LEVELS; ++a)
            for (int c = 0; c < LEVELS; ++c) {
                // Row a holds alpha a and column c holds colour c, so one 256 x 256 picture covers
                // the whole table.
                unsigned char* p = pixels + (size_t(a) * LEVELS + size_t(c)) * size_t(depth);
                // The channels are shifted by 85 from each other so that swapped channels show up:
                // c = 200 gives 200, 29 and 114. As c runs through 0 to 255, each channel still
                // takes every value once.
                for (int k = 0; k < depth - 1; ++k) p[k] = (unsigned char)((c + k * 85) % LEVELS);
                p[depth - 1] = (unsigned char)a;
            }
        gxtkSurface s;
        s.SetData(pixels, LEVELS, LEVELS, depth);
        // Mismatches are counted and checked once per depth, since a failure message for each of
        // the 65536 pixels would be unreadable.
        int wrong = 0;
        for (int a = 0; a < LEVELS; ++a)
            for (int c = 0; c < LEVELS; ++c) {
                const unsigned char* p = s.m_Data + (size_t(a) * LEVELS + size_t(c)) * size_t(depth);
                // The operators run from left to right in int, so the product is complete before
                // the division truncates. For c = 200, k = 1 and a = 128 this is 29 × 128 / 255 =
                // 14.
                for (int k = 0; k < depth - 1; ++k) wrong += p[k] != (c + k * 85) % LEVELS * a / 255;
                wrong += p[depth - 1] != a;
            }
        EXPECT_EQ(wrong, 0) << "depth " << depth;
    }
}

TEST_F(Surfaces, MissingFileGivesNone) { EXPECT_EQ(g->LoadSurface(dir.Path("none.png")), nullptr); }

// A picture wider or taller than the largest the game uses is refused from
// its header; one pixel less loads. Damaged files give the reason too.
TEST_F(Surfaces, PicturesAboveTheLargestSideAreRefusedFromTheirHeader) {
    struct Case {
        int width, height;
        PictureFault fault;
    } cases[] = {
        {MAX_PICTURE_SIDE, 1, PICTURE_OK},
        {MAX_PICTURE_SIDE + 1, 1, PICTURE_TOO_LARGE},
        {1, MAX_PICTURE_SIDE + 1, PICTURE_TOO_LARGE},
    };
    for (const Case& c : cases) {
        const std::string path = dir.File("side.png");
        // One grey channel and a side of 1 keep the files small: even the widest case has only
        // 4097 pixels.
        WriteTestPng(path, c.width, c.height, 1, std::vector<unsigned char>(size_t(c.width) * c.height, 9));
        DecodedPicture picture = gxtkReadPicture(bbFromUtf8(path));
        EXPECT_EQ(picture.fault, c.fault) << c.width << " x " << c.height;
        // Pixels are present exactly when there is no fault, so a caller may test either.
        EXPECT_EQ(picture.pixels != nullptr, c.fault == PICTURE_OK);
        if (c.fault == PICTURE_TOO_LARGE) {
            EXPECT_EQ(picture.width, c.width);  // the size the header claims, for the message
            EXPECT_NE(gxtkPictureFaultText(picture).find(std::to_string(c.width) + " x " + std::to_string(c.height)),
                      std::string::npos);
        }
        // This also runs for refused pictures, whose pixels are null, so discarding has to accept
        // them.
        gxtkDiscardPicture(picture);
        // LoadSurface has to draw the line at the same size as gxtkReadPicture.
        std::unique_ptr<gxtkSurface> s(g->LoadSurface(bbFromUtf8(path)));
        EXPECT_EQ(s != nullptr, c.fault == PICTURE_OK);
    }
}

// A huge picture gets the size reason whatever its colour type: the size is
// read from the header before the decoder's own checks, which refuse four
// channels of 20000 x 20000 sooner than one.
TEST_F(Surfaces, AHugePictureOfEveryColourTypeIsNamedAsTooLarge) {
    // PNG stores width and height as four bytes each, highest byte first: 0x4E20 is 20000.
    const unsigned char huge[8] = {0, 0, 0x4E, 0x20, 0, 0, 0x4E, 0x20};  // 20000 x 20000
    for (int depth = 1; depth <= 4; ++depth) {
        const std::string path = dir.File("huge.png");
        // The file starts as a valid 8 x 8 picture of each colour type, so the claimed size is
        // what makes it too large.
        WriteTestPng(path, 8, 8, depth, std::vector<unsigned char>(size_t(8 * 8 * depth), 60));
        std::string png = ReadFile(path);
        // The width starts at byte 16 of a PNG, after the 8-byte signature, the 4-byte length and
        // the 4-byte name of the header chunk. The chunk's checksum is not recomputed, so the size
        // has to be judged before a checksum failure could give another reason.
        png.replace(16, sizeof huge, reinterpret_cast<const char*>(huge), sizeof huge);
        WriteFile(path, png);
        DecodedPicture picture = gxtkReadPicture(bbFromUtf8(path));
        EXPECT_EQ(picture.fault, PICTURE_TOO_LARGE) << "depth " << depth;
        EXPECT_EQ(gxtkPictureFaultText(picture),
                  "20000 x 20000 pixels, more than the largest picture the game uses (4096 on a side)")
            << "depth " << depth;
    }
}

TEST_F(Surfaces, DamagedPicturesGiveNoneWithAReason) {
    WriteTestPng(dir.File("good.png"), 8, 8, 4, std::vector<unsigned char>(8 * 8 * 4, 50));
    const std::string good = ReadFile(dir.File("good.png"));
    // Bytes 16 to 19 are the width, highest byte first: 0x00011170 is 65536 + 4464 = 70000. The
    // height stays 8, so the width alone is over the limit.
    std::string forged = good;  // the header claims 70000 x 8: refused before any pixel is read
    forged[16] = 0;
    forged[17] = 1;
    forged[18] = 0x11;
    forged[19] = 0x70;
    const struct {
        const char* name;
        std::string bytes;
        PictureFault fault;
    } cases[] = {
        {"empty.png", "", PICTURE_UNREADABLE},
        {"cut.png", good.substr(0, good.size() / 2), PICTURE_UNREADABLE},
        {"text.png", "not a picture at all", PICTURE_UNREADABLE},
        {"forged.png", forged, PICTURE_TOO_LARGE},
    };
    for (const auto& c : cases) {
        WriteFile(dir.File(c.name), c.bytes);
        DecodedPicture picture = gxtkReadPicture(dir.Path(c.name));
        EXPECT_EQ(picture.fault, c.fault) << c.name;
        EXPECT_EQ(picture.pixels, nullptr) << c.name;
        // Each of these faults needs a text, as it is the reason that can be shown for the failed
        // load.
        EXPECT_FALSE(gxtkPictureFaultText(picture).empty());
        EXPECT_EQ(g->LoadSurface(dir.Path(c.name)), nullptr) << c.name;
    }
    // A file that does not exist has its own fault, apart from one that exists but cannot be
    // decoded.
    EXPECT_EQ(gxtkReadPicture(dir.Path("none.png")).fault, PICTURE_MISSING);
}

TEST_F(Surfaces, WritesArePremultipliedIntoAnRgbaSurface) {
    std::unique_ptr<gxtkSurface> s(g->CreateSurface(4, 3));
    // A created surface has no pixel memory until the first write.
    EXPECT_EQ(s->m_Data, nullptr);
    const int pixels[] = {0, int(0x80FF6432), int(0xFF0A141E), 0, int(0x00FFFFFF), int(0x80000000)};
    // The arguments after the array are its length, the target x, y, width and height, then the
    // offset and pitch in the array. Offset 1 and pitch 3 take entries 1 and 2 for the first row
    // and 4 and 5 for the second; entries 0 and 3 are skipped.
    g->WritePixels2(s.get(), pixels, 6, 1, 1, 2, 2, 1, 3);
    ASSERT_NE(s->m_Data, nullptr);
    auto at = [&](int x, int y) {
        // The surface is 4 pixels wide with 4 bytes per pixel, stored as red, green, blue, alpha,
        // while the ints written hold alpha in their top byte, then red, green and blue.
        const unsigned char* p = s->m_Data + (y * 4 + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    // 0x80FF6432 is alpha 128 over 255, 100, 50, which gives 128, 50, 25. The later cases cover
    // full alpha (colour kept), zero alpha (all four bytes zero) and half-transparent black (only
    // alpha left).
    EXPECT_EQ(at(1, 1), (std::vector<int>{128, 50, 25, 128}));
    EXPECT_EQ(at(2, 1), (std::vector<int>{10, 20, 30, 255}));
    EXPECT_EQ(at(1, 2), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(at(2, 2), (std::vector<int>{0, 0, 0, 128}));
}

// The pixels of a surface made by CreateSurface start zeroed (transparent),
// so writing part of it never leaves heap garbage for the texture. A block of
// the same size filled with a pattern is freed first, for the allocator to
// hand back.
TEST_F(Surfaces, APartlyWrittenSurfaceIsTransparentElsewhere) {
    constexpr int SIDE = 64;
    constexpr size_t BYTES = size_t(SIDE) * SIDE * 4;
    void* dirty = std::malloc(BYTES);
    ASSERT_NE(dirty, nullptr);
    std::memset(dirty, 0xAB, BYTES);
    std::free(dirty);
    std::unique_ptr<gxtkSurface> s(g->CreateSurface(SIDE, SIDE));
    // As an ARGB value, -1 is 0xFFFFFFFF: opaque white, which stays four bytes of 255 after
    // premultiplying. That is why exactly four bytes may differ from zero.
    const int white = -1;
    g->WritePixels2(s.get(), &white, 1, 3, 5, 1, 1, 0, 1);
    ASSERT_NE(s->m_Data, nullptr);
    size_t nonZero = 0;
    for (size_t i = 0; i < BYTES; ++i) nonZero += s->m_Data[i] != 0;
    EXPECT_EQ(nonZero, 4u);  // only the written pixel
    // Counting alone would not show where the pixel went, so this looks at the alpha byte of
    // column 3, row 5.
    EXPECT_EQ(s->m_Data[(5 * SIDE + 3) * 4 + 3], 255);
}

TEST_F(Surfaces, WritesThatDoNotFitAreIgnored) {
    std::unique_ptr<gxtkSurface> s(g->CreateSurface(4, 4));
    const int ones[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The surface is filled with white first, so that a stray write of zeros below would be
    // visible.
    g->WritePixels2(s.get(), ones, 16, 0, 0, 4, 4, 0, 4);
    std::vector<unsigned char> before(s->m_Data, s->m_Data + 64);
    const int zeros[16] = {};
    g->WritePixels2(s.get(), zeros, 16, 2, 2, 3, 1, 0, 3);    // beyond the surface's right side
    g->WritePixels2(s.get(), zeros, 16, -1, 0, 2, 2, 0, 2);   // left of it
    // Offset 1 with four rows of pitch 4 needs entries up to 1 + 3 × 4 + 3 = 16, one past the last
    // index 15.
    g->WritePixels2(s.get(), zeros, 16, 0, 0, 4, 4, 1, 4);    // beyond the array's end
    g->WritePixels2(s.get(), zeros, 16, 0, 0, 2, 2, -1, 2);   // before its start
    // The rows would start at 10, 3 and -4. The first two fit, so this also shows that a write is
    // refused as a whole, not cut off at the first bad row.
    g->WritePixels2(s.get(), zeros, 16, 0, 0, 2, 3, 10, -7);  // a negative pitch leaving the array
    EXPECT_EQ(std::vector<unsigned char>(s->m_Data, s->m_Data + 64), before);
}

TEST_F(Surfaces, WritesToAnRgbSurfaceChangeNothing) {
    WriteTestPng(dir.File("rgb.png"), 2, 2, 3, std::vector<unsigned char>(12, 77));
    std::unique_ptr<gxtkSurface> s(g->LoadSurface(dir.Path("rgb.png")));
    ASSERT_NE(s, nullptr);
    const int red[4] = {int(0xFFFF0000), int(0xFFFF0000), int(0xFFFF0000), int(0xFFFF0000)};
    // The rectangle and the array both fit, so the refusal can only come from the surface having
    // three channels.
    g->WritePixels2(s.get(), red, 4, 0, 0, 2, 2, 0, 2);
    EXPECT_EQ(std::vector<unsigned char>(s->m_Data, s->m_Data + 12), std::vector<unsigned char>(12, 77));
}

TEST_F(Surfaces, PowersOfTwoCountUpFromOne) {
    // Zero counts as one, exact powers stay as they are, and other values go up to the next power:
    // 100 gives 128 and 129 gives 256.
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {30, 32}, {100, 128}, {128, 128}, {129, 256}};
    for (const auto& c : cases) EXPECT_EQ(gxtkPowerOfTwoAtLeast(c[0]), c[1]) << c[0];
}

// In a real window.
class GLSurfaces : public GLWindowTest {
protected:
    // The flag is static and shared by every surface, so it is cleared after each test; otherwise
    // the tests that follow would get power-of-two textures too.
    void TearDown() override {
        gxtkSurface::s_RefuseNonPowerOfTwo = false;
        GLWindowTest::TearDown();
    }
    // Four 25-pixel columns of a 100 x 30 picture.
    std::string WriteColumns() {
        std::string path = dir.File("columns.png");
        WriteTestPng(path, 100, 30, 4, ColumnsRgba(100, 30, {RED, GREEN, BLUE, WHITE_RGB}));
        return path;
    }
    // Takes one point in each column, with the last one on the picture's bottom right pixel, then
    // one point just past the right edge and one just below. A picture that is shifted, stretched
    // or too large fails at one of them. The surroundings must still be black.
    void ExpectColumnsAt(int x, int y) {
        EXPECT_EQ(Pixel(x + 5, y + 5), RED);
        EXPECT_EQ(Pixel(x + 30, y + 15), GREEN);
        EXPECT_EQ(Pixel(x + 60, y + 28), BLUE);
        EXPECT_EQ(Pixel(x + 99, y + 29), WHITE_RGB);
        EXPECT_EQ(Pixel(x + 100, y + 15), BLACK);
        EXPECT_EQ(Pixel(x + 50, y + 30), BLACK);
    }
    // The level query reads whichever texture is bound, so Bind has to come first. It gives the
    // size the texture really has, which may be larger than the picture.
    static int TextureWidth(gxtkSurface* s) {
        s->Bind();
        GLint w = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        return w;
    }
};

TEST_F(GLSurfaces, ReopenedWindowDrawsALoadedImageAgainWithoutTheFile) {
    std::string path = WriteColumns();
    c_Image* image = bb_graphics_LoadImage(bbFromUtf8(path), 1, 0);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->m_Surface->m_Seq, bbGraphicsSeq());
    bb_graphics_DrawImage(image, 10, 10, 0);
    ExpectColumnsAt(10, 10);
    // With the file gone, the second drawing can only come from the pixels the surface kept.
    ASSERT_EQ(std::remove(path.c_str()), 0);
    OpenWindow();  // a new OpenGL context: every texture is stale
    EXPECT_NE(image->m_Surface->m_Seq, bbGraphicsSeq());
    BeginFrame();
    bb_graphics_DrawImage(image, 40, 50, 0);
    ExpectColumnsAt(40, 50);
    // Drawing made the texture again and stamped the surface with the new context's number.
    EXPECT_EQ(image->m_Surface->m_Seq, bbGraphicsSeq());
    delete image;
}

TEST_F(GLSurfaces, DiscardingATextureOfAnEarlierContextFreesOnlyThePixels) {
    std::unique_ptr<gxtkSurface> old(g->LoadSurface(bbFromUtf8(WriteColumns())));
    ASSERT_NE(old, nullptr);
    int oldSeq = old->m_Seq;
    OpenWindow();
    BeginFrame();
    std::unique_ptr<gxtkSurface> fresh(g->LoadSurface(bbFromUtf8(WriteColumns())));
    // The test depends on this: a new context hands out texture names from the start again, so
    // both surfaces hold the same number. Deleting by the old surface's name would destroy the new
    // surface's texture.
    ASSERT_EQ(fresh->m_Texture, old->m_Texture);  // the same name, now meaning another texture
    old->Discard();
    EXPECT_EQ(old->m_Data, nullptr);
    // The old number stays because no texture was deleted; it still differs from the current
    // context's.
    EXPECT_EQ(old->m_Seq, oldSeq);
    EXPECT_TRUE(glIsTexture(fresh->m_Texture));
    g->DrawSurface(fresh.get(), 0, 0);
    ExpectColumnsAt(0, 0);
    fresh->Discard();
    // The old surface still holds the shared name, so it can be used to ask whether the fresh
    // surface's texture is gone.
    EXPECT_FALSE(glIsTexture(old->m_Texture));
    EXPECT_EQ(fresh->m_Seq, NO_TEXTURE_SEQ);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLSurfaces, RefusedSizeGetsPowerOfTwoTextureAndDrawsUnchanged) {
    std::string path = WriteColumns();
    std::unique_ptr<gxtkSurface> accepted(g->LoadSurface(bbFromUtf8(path)));
    EXPECT_EQ(TextureWidth(accepted.get()), 100);
    // The scale turns pixels into texture coordinates and is one over the texture's width, not the
    // picture's. 1/100 has no exact float form, hence the loose comparison; 1/128 and 1/32 below
    // are exact.
    EXPECT_FLOAT_EQ(accepted->m_UScale, 1.0f / 100);
    // From here new textures take the path for drivers that refuse other sizes, so 100 x 30
    // becomes 128 x 32. The picture then ends at 100/128 of the texture's width, and both draw
    // calls must stop there.
    gxtkSurface::s_RefuseNonPowerOfTwo = true;
    std::unique_ptr<gxtkSurface> retried(g->LoadSurface(bbFromUtf8(path)));
    EXPECT_EQ(TextureWidth(retried.get()), 128);
    EXPECT_EQ(retried->m_UScale, 1.0f / 128);
    EXPECT_EQ(retried->m_VScale, 1.0f / 32);
    g->DrawSurface(retried.get(), 0, 0);
    g->DrawSurface2(retried.get(), 150, 100, 0, 0, 100, 30);
    ExpectColumnsAt(0, 0);
    ExpectColumnsAt(150, 100);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GLSurfaces, ReadPixelsReturnsTheTopRowFirst) {
    bb_graphics_SetColor(255, 0, 0);
    bb_graphics_DrawRect(0, 0, 2, 1);
    bb_graphics_SetColor(0, 255, 0);
    bb_graphics_DrawRect(0, 1, 2, 1);
    const int sentinel = 0x12345678;
    int pixels[8];
    std::fill(pixels, pixels + 8, sentinel);
    // OpenGL returns the bottom row first, so the rows have to be turned over on the way into the
    // array. Offset 1 and pitch 3 put them at entries 1 and 2, and 4 and 5; the sentinels between
    // must survive.
    g->ReadPixels(pixels, 8, 0, 0, 2, 2, 1, 3);  // reads flush the batch first
    const int red = int(0xFFFF0000), green = int(0xFF00FF00);
    EXPECT_EQ(std::vector<int>(pixels, pixels + 8),
              (std::vector<int>{sentinel, red, red, sentinel, green, green, sentinel, sentinel}));
    std::fill(pixels, pixels + 8, sentinel);
    // The second row would take entries 7 and 8 of an array of 8. The first row would fit, but
    // nothing at all may be written.
    g->ReadPixels(pixels, 8, 0, 0, 2, 2, 4, 3);  // would run past the array
    EXPECT_EQ(std::vector<int>(pixels, pixels + 8), std::vector<int>(8, sentinel));
}

TEST_F(GLSurfaces, WrittenPixelsReachTheTexture) {
    std::unique_ptr<gxtkSurface> s(g->CreateSurface(8, 4));
    std::vector<int> blue(32, int(0xFF0000FF));
    g->WritePixels2(s.get(), blue.data(), 32, 0, 0, 8, 4, 0, 8);  // whole rows: one upload
    const int halfRed[4] = {int(0x80FF0000), int(0x80FF0000), int(0x80FF0000), int(0x80FF0000)};
    g->WritePixels2(s.get(), halfRed, 4, 2, 1, 2, 2, 0, 2);  // part rows: one upload each
    g->DrawSurface(s.get(), 0, 0);
    EXPECT_EQ(Pixel(0, 0), BLUE);
    EXPECT_EQ(Pixel(7, 3), BLUE);
    // Written pixels replace what was there: had they been blended over the blue, some blue would
    // remain. Premultiplied half red is 128, 0, 0.
    EXPECT_EQ(Pixel(2, 1), (Rgb{128, 0, 0}));
    EXPECT_EQ(Pixel(3, 2), (Rgb{128, 0, 0}));
    // The pixel just right of the patch shows that the part-row uploads kept to their width.
    EXPECT_EQ(Pixel(4, 2), BLUE);
}

TEST_F(GLSurfaces, WritesToAnRgbSurfaceLeaveItsPicture) {
    WriteTestPng(dir.File("rgb.png"), 4, 4, 3, std::vector<unsigned char>(48, 200));
    std::unique_ptr<gxtkSurface> s(g->LoadSurface(dir.Path("rgb.png")));
    std::vector<int> red(16, int(0xFFFF0000));
    // An RGB surface must refuse the write for its texture as well as for its pixels.
    g->WritePixels2(s.get(), red.data(), 16, 0, 0, 4, 4, 0, 4);
    g->DrawSurface(s.get(), 0, 0);
    EXPECT_EQ(Pixel(1, 1), (Rgb{200, 200, 200}));
}

TEST_F(GLSurfaces, GreySurfacesDrawGreyWithPremultipliedAlpha) {
    WriteTestPng(dir.File("grey.png"), 2, 2, 1, std::vector<unsigned char>(4, 100));
    WriteTestPng(dir.File("greyalpha.png"), 2, 2, 2, {200, 128, 200, 128, 200, 128, 200, 128});
    std::unique_ptr<gxtkSurface> grey(g->LoadSurface(dir.Path("grey.png")));
    std::unique_ptr<gxtkSurface> greyAlpha(g->LoadSurface(dir.Path("greyalpha.png")));
    bb_graphics_DrawRect(50, 0, 10, 10);  // white under the second picture
    g->DrawSurface(grey.get(), 0, 0);
    g->DrawSurface(greyAlpha.get(), 50, 0);
    EXPECT_EQ(Pixel(1, 1), (Rgb{100, 100, 100}));
    // 100 premultiplied plus white times (1 - 128/255)
    EXPECT_TRUE(Near(Pixel(51, 1), Rgb{227, 227, 227}, 1)) << Pixel(51, 1);
}

}  // namespace

namespace {

// A game picture (read through the loader's path) lets its pixels go once
// its texture holds them and reads its file again for a new context.
TEST_F(GLSurfaces, AGamePictureDropsItsPixelsAndReadsItsFileForANewContext) {
    const std::string path = WriteColumns();
    DecodedPicture picture = gxtkReadPicture(bbFromUtf8(path));
    // The picture is cut into four frames of 25 x 30, one for each colour column.
    c_Image* image = bb_graphics_ImageFromPicture(picture, bbFromUtf8(path), 25, 30, 4, 0);
    ASSERT_NE(image, nullptr);
    // The texture was made while the image was built, so the pixels are gone before the first
    // drawing.
    EXPECT_EQ(image->m_Surface->m_Data, nullptr);
    bb_graphics_DrawImage(image, 10, 10, 0);
    bb_graphics_DrawImage(image, 35, 10, 1);
    bb_graphics_DrawImage(image, 60, 10, 2);
    bb_graphics_DrawImage(image, 85, 10, 3);
    ExpectColumnsAt(10, 10);
    OpenWindow();
    BeginFrame();
    // Frame f goes to 40 + 25 × f, that is 40, 65, 90 and 115, which puts the whole picture
    // together again.
    for (int f = 0; f < 4; ++f) bb_graphics_DrawImage(image, 40 + 25 * f, 50, f);
    ExpectColumnsAt(40, 50);
    // The pixels read again for the new context are dropped once more after the upload.
    EXPECT_EQ(image->m_Surface->m_Data, nullptr);
    delete image;
}

// Writing into such a surface brings its pixels back from the file and keeps
// them from then on: the rest of the picture stays as it was.
TEST_F(GLSurfaces, WritingIntoADroppedPictureKeepsTheRestOfIt) {
    const std::string path = WriteColumns();
    DecodedPicture picture = gxtkReadPicture(bbFromUtf8(path));
    c_Image* image = bb_graphics_ImageFromPicture(picture, bbFromUtf8(path), 100, 30, 1, 0);
    ASSERT_NE(image, nullptr);
    const int white = int(0xFFFFFFFFu);
    // Column 24 of row 29 is the last pixel of the red column and of the picture's height.
    // ExpectColumnsAt does not look there, so both checks can hold.
    g->WritePixels2(image->m_Surface, &white, 1, 24, 29, 1, 1, 0, 1);  // in the red column
    ASSERT_NE(image->m_Surface->m_Data, nullptr);
    bb_graphics_DrawImage(image, 0, 0, 0);
    ExpectColumnsAt(0, 0);
    EXPECT_EQ(Pixel(24, 29), WHITE_RGB);
    // The file still has red at that place. White after the new context proves that the texture
    // came from the kept pixels and not from the file.
    OpenWindow();
    BeginFrame();
    bb_graphics_DrawImage(image, 0, 0, 0);
    ExpectColumnsAt(0, 0);
    EXPECT_EQ(Pixel(24, 29), WHITE_RGB);
    delete image;
}

}  // namespace
