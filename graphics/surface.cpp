#include "graphics/surface.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "graphics/gl_context.h"
#include "graphics/picture_file.h"
#include "graphics/renderer.h"

namespace {
constexpr int RGBA_BYTES = 4;
constexpr int BYTE_MAX = 255;
// A stale error from elsewhere must not pass for a refused texture size; a
// lost context keeps reporting, so draining stops after a few.
constexpr int MAX_STALE_GL_ERRORS = 8;

// The OpenGL pixel format of each depth, used as internal and upload format.
const int FORMAT_OF_DEPTH[] = {0, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};

int FormatOfDepth(int depth) { return depth >= DEPTH_GREY && depth <= DEPTH_RGBA ? FORMAT_OF_DEPTH[depth] : 0; }

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

void DrainGLErrors() {
    for (int i = 0; i < MAX_STALE_GL_ERRORS && glGetError() != GL_NO_ERROR; ++i) {}
}

void AllocateTexture(int format, int width, int height) {
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
}
}  // namespace

bool gxtkSurface::s_RefuseNonPowerOfTwo = false;

int gxtkPowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

gxtkSurface::~gxtkSurface() { gxtkSurface::Discard(); }

bool gxtkSurface::TextureValid() const { return m_Seq == bbGraphicsSeq() && gxtkHasGLContext(); }

// Releases the texture of the current context and the pixels. A texture of
// an earlier context is not deleted: that context is gone, and its name may
// mean another texture in the current one.
void gxtkSurface::Discard() {
    gxtkGraphics::SurfaceDiscarded(this);
    if (m_Seq == bbGraphicsSeq()) {
        if (gxtkHasGLContext()) glDeleteTextures(1, &m_Texture);
        m_Seq = NO_TEXTURE_SEQ;
    }
    std::free(m_Data);
    m_Data = nullptr;
    m_PixelFile.clear();
}

void gxtkSurface::DropPixelsFor(const String& path) {
    m_PixelFile = path;
    if (TextureValid()) {
        std::free(m_Data);
        m_Data = nullptr;
    }
}

bool gxtkSurface::RestorePixels() {
    if (m_Data || m_PixelFile.empty()) return m_Data != nullptr;
    DecodedPicture picture = gxtkReadPicture(m_PixelFile);
    if (picture.width != m_Width || picture.height != m_Height || picture.depth != m_Depth) {
        gxtkDiscardPicture(picture);
        return false;
    }
    gxtkPremultiply(picture);
    m_Data = picture.pixels;
    return true;
}

bool gxtkSurface::OnUnsafeLoadComplete() {
    Bind();
    return true;
}

void gxtkSurface::Bind() {
    if (bbGraphicsSeq() == 0 || !gxtkHasGLContext()) return;
    if (m_Seq == bbGraphicsSeq()) {
        glBindTexture(GL_TEXTURE_2D, m_Texture);
        return;
    }
    MakeTexture();
}

// Makes the texture in the current context and uploads the kept pixels. When
// the implementation refuses the picture's size the texture is the next
// powers of two up, with the picture in its top-left corner.
void gxtkSurface::MakeTexture() {
    m_Seq = bbGraphicsSeq();
    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    const int filter = m_Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    DrainGLErrors();
    int texWidth = m_Width, texHeight = m_Height;
    AllocateTexture(m_Format, texWidth, texHeight);
    bool refused = glGetError() != GL_NO_ERROR;
    if (s_RefuseNonPowerOfTwo && !(IsPowerOfTwo(texWidth) && IsPowerOfTwo(texHeight))) refused = true;
    if (refused) {
        texWidth = gxtkPowerOfTwoAtLeast(m_Width);
        texHeight = gxtkPowerOfTwoAtLeast(m_Height);
        AllocateTexture(m_Format, texWidth, texHeight);
    }
    m_UScale = 1.0f / float(texWidth);
    m_VScale = 1.0f / float(texHeight);
    RestorePixels();
    if (m_Data) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_Width, m_Height, m_Format, GL_UNSIGNED_BYTE, m_Data);
    }
    if (!m_PixelFile.empty()) {
        std::free(m_Data);
        m_Data = nullptr;
    }
}

namespace {
// Premultiplied value of every colour byte (column) at every alpha (row):
// colour × alpha / 255, truncated. One lookup per byte halves the time of a
// large picture compared with computing it.
struct PremultiplyTable {
    unsigned char byAlpha[BYTE_MAX + 1][BYTE_MAX + 1];
    PremultiplyTable() {
        for (int a = 0; a <= BYTE_MAX; ++a)
            for (int c = 0; c <= BYTE_MAX; ++c) byAlpha[a][c] = (unsigned char)(c * a / BYTE_MAX);
    }
};

const PremultiplyTable& ThePremultiplyTable() {
    static const PremultiplyTable table;
    return table;
}

template <int DEPTH>
void Premultiply(unsigned char* p, size_t count) {
    const PremultiplyTable& table = ThePremultiplyTable();
    for (size_t i = 0; i < count; ++i, p += DEPTH) {
        const int alpha = p[DEPTH - 1];
        if (alpha == BYTE_MAX) continue;
        const unsigned char* scaled = table.byAlpha[alpha];
        for (int c = 0; c < DEPTH - 1; ++c) p[c] = scaled[p[c]];
    }
}

void PremultiplyPixels(unsigned char* pixels, size_t count, int depth) {
    if (depth == DEPTH_GREY_ALPHA) Premultiply<DEPTH_GREY_ALPHA>(pixels, count);
    if (depth == DEPTH_RGBA) Premultiply<DEPTH_RGBA>(pixels, count);
}
}  // namespace

void gxtkPremultiply(DecodedPicture& picture) {
    if (picture.premultiplied || !picture.pixels) return;
    PremultiplyPixels(picture.pixels, size_t(picture.width) * size_t(picture.height), picture.depth);
    picture.premultiplied = true;
}

void gxtkSurface::SetData(unsigned char* pixels, int width, int height, int depth) {
    DecodedPicture picture;
    picture.pixels = pixels;
    picture.width = width;
    picture.height = height;
    picture.depth = depth;
    AdoptPicture(picture);
}

void gxtkSurface::AdoptPicture(DecodedPicture& picture) {
    Discard();
    gxtkPremultiply(picture);
    m_Data = picture.pixels;
    m_Width = picture.width;
    m_Height = picture.height;
    m_Depth = picture.depth;
    m_Format = FormatOfDepth(picture.depth);
    picture.pixels = nullptr;
}

void gxtkSurface::SetSubData(int x, int y, int width, int height, const int* source, int pitch) {
    if (m_Format != GL_RGBA || !source) return;
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > m_Width - width || y > m_Height - height) return;
    RestorePixels();
    m_PixelFile.clear();  // the pixels are no longer the file's: they stay
    if (!m_Data) {
        // Zeroed (transparent), so a partly written surface uploads no heap garbage.
        m_Data = static_cast<unsigned char*>(std::calloc(size_t(m_Width) * size_t(m_Height), RGBA_BYTES));
        if (!m_Data) return;
    }
    for (int r = 0; r < height; ++r) {
        const int* row = source + ptrdiff_t(r) * pitch;
        unsigned char* dst = m_Data + (size_t(y + r) * size_t(m_Width) + size_t(x)) * RGBA_BYTES;
        for (int c = 0; c < width; ++c, dst += RGBA_BYTES) {
            uint32_t argb = uint32_t(row[c]);
            int a = int(argb >> 24), red = int((argb >> 16) & 0xff), green = int((argb >> 8) & 0xff),
                blue = int(argb & 0xff);
            dst[0] = (unsigned char)(red * a / BYTE_MAX);
            dst[1] = (unsigned char)(green * a / BYTE_MAX);
            dst[2] = (unsigned char)(blue * a / BYTE_MAX);
            dst[3] = (unsigned char)a;
        }
    }
    if (TextureValid()) UploadRows(x, y, width, height);
}

// Uploads a changed rectangle from the kept pixels: whole rows in one call,
// anything narrower row by row.
void gxtkSurface::UploadRows(int x, int y, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const unsigned char* first = m_Data + (size_t(y) * size_t(m_Width) + size_t(x)) * RGBA_BYTES;
    if (width == m_Width) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, first);
        return;
    }
    for (int r = 0; r < height; ++r) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y + r, width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        first + size_t(r) * size_t(m_Width) * RGBA_BYTES);
    }
}

gxtkSurface* gxtkGraphics::LoadSurface(const String& path) {
    gxtkSurface* surface = new gxtkSurface();
    if (!LoadSurface__UNSAFE__(surface, path)) {
        delete surface;
        return nullptr;
    }
    surface->Bind();
    return surface;
}

gxtkSurface* gxtkGraphics::LoadSurface__UNSAFE__(gxtkSurface* surface, const String& path) {
    if (!surface) return nullptr;
    int width = 0, height = 0, depth = 0;
    unsigned char* pixels = gxtkLoadImageData(path, &width, &height, &depth);
    if (!pixels) return nullptr;
    surface->SetData(pixels, width, height, depth);
    return surface;
}

gxtkSurface* gxtkGraphics::CreateCopyTarget(int width, int height) {
    gxtkSurface* surface = new gxtkSurface();
    surface->m_Width = std::max(0, width);
    surface->m_Height = std::max(0, height);
    surface->m_Depth = DEPTH_RGBA;
    surface->m_Format = GL_RGBA;
    surface->m_Opaque = true;
    surface->m_Nearest = true;
    return surface;
}

// Window pixels (y from the top) into the surface's texture, made first if
// this context has none; the rows land bottom row first, as OpenGL reads
// them. Pending drawing is sent first, so that it is part of the copy.
void gxtkGraphics::CopyToSurface(gxtkSurface* surface, int x, int y, int width, int height, int surfaceX,
                                 int surfaceY) {
    Flush();
    if (!surface || !gxtkHasGLContext() || width <= 0 || height <= 0) return;
    surface->Bind();
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, surfaceX, surfaceY, x, m_Height - y - height, width, height);
    ++m_Copies;
}

gxtkSurface* gxtkGraphics::CreateSurface(int width, int height) {
    gxtkSurface* surface = new gxtkSurface();
    surface->m_Width = std::max(0, width);
    surface->m_Height = std::max(0, height);
    surface->m_Depth = DEPTH_RGBA;
    surface->m_Format = GL_RGBA;
    surface->Bind();
    return surface;
}
