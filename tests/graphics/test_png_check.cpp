// Picture files are looked at before stb_image decodes them: only PNG files
// whose chunks lie within the file are decoded.
#include <cstdio>
#include <memory>
#include <string>

#include "graphics/png_check.h"
#include "support/process.h"
#include "tests/graphics/graphics_test_util.h"

namespace {

// The first chunk starts right after the signature, so walking the chunks begins at this offset.
constexpr size_t SIGNATURE_BYTES = 8;

// Runs the check on bytes in memory through a read-only stream, which is why casting away const is
// acceptable. A stream that cannot be opened, as may happen for zero bytes, counts as not fitting.
bool Fits(const std::string& bytes) {
    FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (!f) return false;
    const bool fits = PngChunksFit(f);
    const long at = std::ftell(f);
    std::fclose(f);
    EXPECT_EQ(at, 0) << "the position is restored";
    return fits;
}

// PNG stores chunk lengths with the highest byte first: 0x26000020 becomes the bytes 26 00 00 20.
std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)}; }

// The offset of the first chunk of this type.
size_t ChunkAt(const std::string& png, const char* type) {
    size_t at = SIGNATURE_BYTES;
    // The offset points at a chunk's length field, with its type four bytes further on. If the
    // type is absent, the result lies near or past the end, so callers must check it.
    while (at + 8 <= png.size() && png.compare(at + 4, 4, type) != 0) {
        // Going through uint8_t keeps bytes above 127 from being sign-extended into the upper
        // bits.
        const uint32_t length = uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                                uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
        // A chunk takes 12 bytes besides its data: length, type and checksum, four each.
        at += 12 + length;
    }
    return at;
}

using PngCheck = HeadlessGraphicsTest;

TEST_F(PngCheck, OnlyPngFilesWithChunksInsideTheFile) {
    WriteTestPng(dir.File("a.png"), 4, 4, 3, std::vector<unsigned char>(48, 200));
    const std::string png = ReadFile(dir.File("a.png"));
    ASSERT_TRUE(Fits(png));
    const size_t idat = ChunkAt(png, "IDAT"), iend = ChunkAt(png, "IEND");
    ASSERT_LT(idat, png.size());

    std::string forged = png;  // 89 bytes that asked stb_image for 637 MB
    forged.replace(idat, 4, Be32(0x26000020));
    std::string oneTooLong = png;
    // The distance between the two chunks less 12 is the real data length. One more still ends
    // inside the file, but the next header is then read a byte late and IEND is missed.
    oneTooLong.replace(idat, 4, Be32(uint32_t(iend - idat - 12 + 1)));
    const struct {
        const char* name;
        std::string bytes;
        bool fits;
    } cases[] = {
        {"trailing bytes after IEND", png + "xyz", true},
        {"IDAT longer than the file", forged, false},
        {"IDAT one byte longer than it is", oneTooLong, false},
        {"cut inside IDAT", png.substr(0, idat + 20), false},
        {"cut before IEND", png.substr(0, iend), false},
        {"cut inside IEND", png.substr(0, png.size() - 2), false},
        {"signature only", png.substr(0, SIGNATURE_BYTES), false},
        {"empty", "", false},
        {"not PNG (a Windows bitmap)", "BM" + std::string(60, '\0'), false},
        {"not PNG (a headerless TGA)", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\4\0\4\0\x18\0", 18) +
                                            std::string(48, '\x7F'), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Fits(c.bytes), c.fits) << c.name;
}

TEST_F(PngCheck, AForgedChunkLengthLoadsNoSurface) {
    WriteTestPng(dir.File("a.png"), 4, 4, 3, std::vector<unsigned char>(48, 200));
    std::string png = ReadFile(dir.File("a.png"));
    // The unchanged file has to load first, so that the later failure can only come from the
    // altered length.
    std::unique_ptr<gxtkSurface> whole(g->LoadSurface(dir.Path("a.png")));
    ASSERT_NE(whole, nullptr);
    png.replace(ChunkAt(png, "IDAT"), 4, Be32(0x26000020));
    WriteFile(dir.File("forged.png"), png);
    EXPECT_EQ(g->LoadSurface(dir.Path("forged.png")), nullptr);
}

}  // namespace
