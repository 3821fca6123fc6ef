#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "host/bbgame.h"
#include "host/files.h"
#include "host/glfw_game.h"

namespace {

struct SchemeRoot {
    const char16_t* prefix;
    const char16_t* directory;
};

const SchemeRoot ROOTS[] = {
    {u"grelm://data/", u"./data/"},
    {u"grelm://internal/", u"./internal/"},
    {u"grelm://external/", u"./external/"},
};

bool StartsWith(const String& s, const char16_t* prefix) {
    return s.compare(0, std::char_traits<char16_t>::length(prefix), prefix) == 0;
}

constexpr size_t READ_PIECE = 4096;
constexpr size_t READ_BUFFER = 256 * 1024;

// A read stream with a large buffer of its own. glibc ignores a buffer size
// given to setvbuf without a buffer, and a buffer handed to it must live as
// long as the stream; so the stream owns it and frees it on closing. The
// decoders read a few bytes at a time: through this buffer a file of many
// megabytes takes a few dozen reads from the system instead of thousands.
struct BufferedReader {
    int fd;
    char buffer[READ_BUFFER];
};

ssize_t ReaderRead(void* cookie, char* into, size_t size) {
    const int fd = static_cast<BufferedReader*>(cookie)->fd;
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

int ReaderSeek(void* cookie, off64_t* offset, int whence) {
    const off64_t at = ::lseek64(static_cast<BufferedReader*>(cookie)->fd, *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

int ReaderClose(void* cookie) {
    BufferedReader* reader = static_cast<BufferedReader*>(cookie);
    const int result = ::close(reader->fd);
    delete reader;
    return result;
}

FILE* OpenBufferedReader(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    BufferedReader* reader = new (std::nothrow) BufferedReader;
    if (!reader) {
        ::close(fd);
        return nullptr;
    }
    reader->fd = fd;
    FILE* f = fopencookie(reader, "rb", cookie_io_functions_t{ReaderRead, nullptr, ReaderSeek, ReaderClose});
    if (!f) {
        ReaderClose(reader);
        return nullptr;
    }
    std::setvbuf(f, reader->buffer, _IOFBF, READ_BUFFER);
    return f;
}

bool IsPlainRead(const String& mode) {
    return mode.find(u'r') != String::npos && mode.find(u'+') == String::npos;
}

// Reads a whole open stream.
std::vector<unsigned char> ReadAll(FILE* f) {
    std::vector<unsigned char> bytes;
    unsigned char piece[READ_PIECE];
    for (;;) {
        size_t n = std::fread(piece, 1, READ_PIECE, f);
        bytes.insert(bytes.end(), piece, piece + n);
        if (n < READ_PIECE) break;
    }
    return bytes;
}

}  // namespace

String bb_data_FixDataPath(const String& path) {
    size_t colon = path.find(u":/");
    if (colon != String::npos && path.find(u'/') == colon + 1) return path;
    if (StartsWith(path, u"./") || StartsWith(path, u"/")) return path;
    return u"grelm://data/" + path;
}

String BBGlfwGame::PathToFilePath(const String& path) {
    if (!StartsWith(path, u"grelm:")) return path;
    for (const SchemeRoot& root : ROOTS) {
        if (StartsWith(path, root.prefix)) {
            return root.directory + path.substr(std::char_traits<char16_t>::length(root.prefix));
        }
    }
    return String();
}

FILE* BBGame::OpenFile(const String& path, const String& mode) {
    String file = PathToFilePath(path);
    if (file.empty()) return nullptr;
    if (IsPlainRead(mode)) return OpenBufferedReader(bbPathUtf8(file).c_str());
    return std::fopen(bbPathUtf8(file).c_str(), bbPathUtf8(mode).c_str());
}

unsigned char* BBGame::LoadData(const String& path, int* length) {
    FILE* f = OpenFile(path, u"rb");
    if (!f) return nullptr;
    std::vector<unsigned char> bytes = ReadAll(f);
    std::fclose(f);
    unsigned char* block = static_cast<unsigned char*>(std::malloc(bytes.size() ? bytes.size() : 1));
    if (!block) return nullptr;
    if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
    *length = int(bytes.size());
    return block;
}

String BBGame::LoadString(const String& path) {
    FILE* f = OpenFile(path, u"rb");
    if (!f) return String();
    std::vector<unsigned char> bytes = ReadAll(f);
    std::fclose(f);
    return bbDecodeText(bytes.data(), bytes.size());
}
