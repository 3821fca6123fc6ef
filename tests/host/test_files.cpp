// Data paths, file reading, text decoding and the state file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "host/files.h"
#include "support/process.h"
#include "tests/support/test_host.h"

namespace {

// Runs each test in a fresh working directory.
class FilesTest : public ::testing::Test {
protected:
    TestHost host;
    std::string oldDir, dir;

    // The tests use relative paths, so the working directory itself is moved to the new one. The
    // checks are EXPECT because the fatal ASSERT forms cannot be used in a constructor or
    // destructor.
    FilesTest() {
        char buf[4096];
        oldDir = getcwd(buf, sizeof buf);
        dir = MakeTempDir();
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    // The working directory belongs to the whole process, so it has to be put back for the tests
    // that follow.
    ~FilesTest() override { EXPECT_EQ(chdir(oldDir.c_str()), 0); }

    void Write(const std::string& name, const std::string& bytes) { WriteFile(dir + "/" + name, bytes); }
};

TEST(DataPath, FixAndMap) {
    TestHost host;
    // A plain relative name gets the data prefix, while names starting with "./", "/", a scheme or
    // a drive stay as they are. In "dir/a:/b" the colon comes after a slash, so it does not count
    // as a drive. Mapping then turns the known roots into folders, gives an empty path for an
    // unknown grelm root, and passes on anything else, including the prefix in capitals.
    struct Case {
        const char16_t* in;
        const char16_t* fixed;
        const char16_t* file;
    } cases[] = {
        {u"sfx/001.wav", u"grelm://data/sfx/001.wav", u"./data/sfx/001.wav"},
        {u"./readme.txt", u"./readme.txt", u"./readme.txt"},
        {u"/tmp/x", u"/tmp/x", u"/tmp/x"},
        {u"grelm://internal/a", u"grelm://internal/a", u"./internal/a"},
        {u"grelm://external/b/c", u"grelm://external/b/c", u"./external/b/c"},
        {u"c:/games/x.png", u"c:/games/x.png", u"c:/games/x.png"},
        {u"dir/a:/b", u"grelm://data/dir/a:/b", u"./data/dir/a:/b"},
        {u"grelm://other/x", u"grelm://other/x", u""},
        {u"GRELM://data/x", u"GRELM://data/x", u"GRELM://data/x"},
        {u"", u"grelm://data/", u"./data/"},
    };
    for (const Case& c : cases) {
        String fixed = bb_data_FixDataPath(c.in);
        EXPECT_EQ(bbUtf8(fixed), bbUtf8(c.fixed)) << bbUtf8(c.in);
        EXPECT_EQ(bbUtf8(host.PathToFilePath(fixed)), bbUtf8(c.file)) << bbUtf8(c.in);
    }
    BBGame base;  // the base host maps nothing
    EXPECT_EQ(bbUtf8(base.PathToFilePath(u"grelm://data/x")), "grelm://data/x");
}

TEST_F(FilesTest, TextDecodingRules) {
    // A byte order mark selects the encoding and is dropped. Without a UTF-16 mark the bytes are
    // tried as UTF-8, and one bad, cut or four-byte sequence makes the whole text one character
    // per byte. The UTF-16 cases give their length because they contain zero bytes, which would
    // end a plain literal early.
    struct Case {
        const char* name;
        std::string bytes;
        String text;
    } cases[] = {
        {"empty", "", u""},
        {"ascii", "1,2,3", u"1,2,3"},
        {"utf8", "a\xC3\xA9\xE2\x82\xAC", u"a\u00e9\u20ac"},
        {"utf8 bom", "\xEF\xBB\xBFhi", u"hi"},
        {"utf16be", std::string("\xFE\xFF\x00h\x20\xAC", 6), u"h\u20ac"},
        {"utf16le", std::string("\xFF\xFEh\x00\xAC\x20", 6), u"h\u20ac"},
        {"utf16 odd byte", std::string("\xFF\xFEh\x00x", 5), u"h"},
        {"invalid utf8", "a\xE9z", String(u"a") + char16_t(0xE9) + u"z"},
        {"cut sequence", "ab\xE2\x82", String(u"ab") + char16_t(0xE2) + char16_t(0x82)},
        {"bom then invalid", "\xEF\xBB\xBF\xFFx", String(1, char16_t(0xFF)) + u"x"},
        {"four-byte sequence", "\xF0\x9F\x98\x80", String{0xF0, 0x9F, 0x98, 0x80}},
    };
    for (const Case& c : cases) {
        Write("t.txt", c.bytes);
        EXPECT_EQ(host.LoadString(u"./t.txt"), c.text) << c.name;
    }
    EXPECT_EQ(host.LoadString(u"./missing.txt"), u"");
}

TEST_F(FilesTest, LoadDataReadsWholeFilesOfAnySize) {
    ASSERT_EQ(mkdir("data", 0755), 0);
    // The sizes lie on both sides of 4096, where a reader working in blocks could lose or repeat a
    // byte. Size 0 must still give a block, so that null means only failure.
    for (int size : {0, 1, 4095, 4096, 4097, 10000}) {
        std::string bytes(size, '\0');
        for (int i = 0; i < size; ++i) bytes[i] = char(i * 7);
        Write("data/blob.bin", bytes);
        int length = -1;
        unsigned char* block = host.LoadData(bb_data_FixDataPath(u"blob.bin"), &length);
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(length, size);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(block), size), bytes);
        // The caller owns the block and releases it with free.
        std::free(block);
    }
    int untouched = 77;
    EXPECT_EQ(host.LoadData(u"grelm://data/none.bin", &untouched), nullptr);
    // On failure the length is left alone, so callers have to look at the pointer first.
    EXPECT_EQ(untouched, 77);
    EXPECT_EQ(host.OpenFile(u"grelm://other/x", u"rb"), nullptr);
}

// Read streams fill a 256 KB buffer of their own (glibc's is 4 or 8 KB and
// ignores a size asked for without a buffer), and behave as plain streams:
// byte reads, large reads, seeking and telling, end of file.
TEST_F(FilesTest, ReadStreamsHaveALargeBufferAndSeek) {
    constexpr size_t SIZE = 600000, BUFFER = 256 * 1024;
    std::string bytes(SIZE, '\0');
    // i × 31 alone repeats every 256 bytes and would look the same in each buffer-full. Adding i /
    // 997 breaks the pattern, so a repeated or skipped buffer is noticed.
    for (size_t i = 0; i < SIZE; ++i) bytes[i] = char(i * 31 + i / 997);
    Write("big.bin", bytes);
    FILE* f = host.OpenFile(u"./big.bin", u"rb");
    ASSERT_NE(f, nullptr);
    // The first read makes the stream fill its buffer, so it has to come before the buffer's
    // pointers are examined.
    ASSERT_EQ(std::fgetc(f), (unsigned char)bytes[0]);
    EXPECT_EQ(size_t(f->_IO_buf_end - f->_IO_buf_base), BUFFER);
    EXPECT_EQ(size_t(f->_IO_read_end - f->_IO_read_base), BUFFER);  // one read filled it
    std::string read(1, bytes[0]);
    for (int c; (c = std::fgetc(f)) != EOF;) read += char(c);
    // Compared inside EXPECT_TRUE so that a failure does not print 600000 bytes.
    EXPECT_TRUE(read == bytes);
    EXPECT_TRUE(std::feof(f));
    ASSERT_EQ(std::fseek(f, 300001, SEEK_SET), 0);
    EXPECT_EQ(std::ftell(f), 300001);
    EXPECT_EQ(std::fgetc(f), (unsigned char)bytes[300001]);
    // Two bytes are left after this seek, so asking for four must return two.
    ASSERT_EQ(std::fseek(f, -2, SEEK_END), 0);
    char tail[4] = {};
    EXPECT_EQ(std::fread(tail, 1, 4, f), 2u);
    EXPECT_EQ(std::string(tail, 2), bytes.substr(SIZE - 2));
    EXPECT_EQ(std::fclose(f), 0);
}

TEST_F(FilesTest, OpenFileTakesNamesOutsideEightBits) {
    String name = u"./\u00fcber-\u20ac.txt";
    FILE* f = host.OpenFile(name, u"wb");
    ASSERT_NE(f, nullptr);
    std::fputs("ok", f);
    std::fclose(f);
    // The name on disk is UTF-8. The literal is split because the b of "ber" would otherwise be
    // read as another hex digit of \xBC.
    EXPECT_EQ(ReadFile(dir + "/\xC3\xBC" "ber-\xE2\x82\xAC.txt"), "ok");
    EXPECT_EQ(host.LoadString(name), u"ok");
}

TEST_F(FilesTest, StateRoundTripWritesExactBytes) {
    EXPECT_EQ(host.LoadState(), u"");  // no state file yet
    EXPECT_EQ(host.SaveState(u"1,2,3"), 0);
    EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "1,2,3");
    EXPECT_EQ(host.LoadState(), u"1,2,3");

    // 0xD800 is half of a surrogate pair and has no valid UTF-8 form, yet the state has to come
    // back exactly as saved.
    String text = String(u"x\u00e9\u20ac|") + char16_t(0xD800) + u"|-5|";
    EXPECT_EQ(host.SaveState(text), 0);
    EXPECT_EQ(host.LoadState(), text);
    EXPECT_EQ(host.SaveState(u""), 0);
    EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "");
    EXPECT_EQ(access((dir + "/.grelmstate.tmp").c_str(), F_OK), -1);  // nothing left beside it
}

TEST_F(FilesTest, StateSavedByAnEditorAsUtf16Loads) {
    // The literal is split so that the 1 is not taken as a hex digit, and the length 6 keeps the
    // zero bytes.
    Write(".grelmstate", std::string("\xFF\xFE" "1\0|\0", 6));
    EXPECT_EQ(host.LoadState(), u"1|");
}

TEST_F(FilesTest, FailedSaveKeepsTheOldState) {
    ASSERT_EQ(host.SaveState(u"old"), 0);
    // A directory under the temporary name makes opening it for writing fail. The save has to stop
    // there, before it touches the old state.
    ASSERT_EQ(mkdir(".grelmstate.tmp", 0755), 0);  // the temporary file cannot be made
    EXPECT_EQ(host.SaveState(u"new"), -1);
    EXPECT_EQ(host.LoadState(), u"old");
}

}  // namespace
