/*
 * Builds images from picture files or from pictures decoded earlier, and works out where each
 * frame lies on the surface. Both ways end in a surface that the image adopts, after which p_Init
 * cuts it into a strip or p_Init2 into rows of cells. Each layout fills m_Frames with top-left
 * corners and then calls p_ApplyFlags, which trims padding and sets the handle, so the flags need
 * the finished frames. Cells that do not fit end in a runtime error, with the file named through
 * s_CellSource.
 */
#include "graphics/image.h"

#include <cstdio>
#include <memory>

#include "graphics/drawing.h"
#include "graphics/picture_file.h"
#include "graphics/surface.h"
#include "host/error.h"
#include "host/files.h"

int c_Image::m_DefaultFlags = 0;

namespace {
// The file whose cells p_Init2 is laying out, named on standard error when
// they do not fit (the runtime error's own text names no file).
const String* s_CellSource = nullptr;

// Sets the name for one scope and clears it on leaving, also when an exception passes through. It
// keeps only the address of the string, so the path must outlive it, and scopes must not nest, as
// the inner one would clear the outer one's name.
class CellSource {
public:
    explicit CellSource(const String& path) { s_CellSource = &path; }
    ~CellSource() { s_CellSource = nullptr; }
    CellSource(const CellSource&) = delete;
    CellSource& operator=(const CellSource&) = delete;
};

[[noreturn]] void FrameOutsideSurface(const gxtkSurface* surface, int cellWidth, int cellHeight, int frameCount) {
    if (s_CellSource) {
        std::fprintf(stderr, "%s: %d x %d pixels are too small for %d cells of %d x %d\n",
                     gxtkDataFileName(*s_CellSource).c_str(), surface->m_Width, surface->m_Height, frameCount,
                     cellWidth, cellHeight);
        std::fflush(stderr);
    }
    bbError(u"Image frame outside surface");
}
}  // namespace

c_Image::~c_Image() { delete m_Surface; }

void c_Image::Adopt(gxtkSurface* surface) {
    // Adopting the surface the image already has must not delete it. The frames are cleared
    // because the layouts append to the list.
    if (m_Surface != surface) delete m_Surface;
    m_Surface = surface;
    m_Frames.clear();
}

c_Image* c_Image::p_Init(gxtkSurface* surface, int frameCount, int flags) {
    Adopt(surface);
    if (!surface || frameCount < 1) {
        m_Width = m_Height = 0;  // no frames: draws nothing
        return this;
    }
    // Whole-number division: a surface 100 wide with 3 frames gives frames of 33 at 0, 33 and 66,
    // and the last column is not used.
    m_Width = surface->Width() / frameCount;
    m_Height = surface->Height();
    m_Frames.reserve(size_t(frameCount));
    for (int i = 0; i < frameCount; ++i) m_Frames.emplace_back(i * m_Width, 0);
    p_ApplyFlags(flags);
    return this;
}

c_Image* c_Image::p_Init2(gxtkSurface* surface, int x, int y, int cellWidth, int cellHeight, int frameCount,
                          int flags, int sourceX, int sourceY, int sourceWidth, int sourceHeight) {
    Adopt(surface);
    m_Width = cellWidth;
    m_Height = cellHeight;
    if (!surface) return this;
    int cx = x, cy = y;
    m_Frames.reserve(size_t(frameCount > 0 ? frameCount : 0));
    for (int i = 0; i < frameCount; ++i) {
        // In a source 64 wide, cells of 32 go to 0 and 32, and the third wraps to the next row.
        // Rows after the first start at the left edge of the source, not at x.
        if (cx + cellWidth > sourceWidth) {
            cx = 0;
            cy += cellHeight;
            // A new row cannot help a cell that is wider than the whole source.
            if (cellWidth > sourceWidth) FrameOutsideSurface(surface, cellWidth, cellHeight, frameCount);
        }
        if (cy + cellHeight > sourceHeight) FrameOutsideSurface(surface, cellWidth, cellHeight, frameCount);
        // The running position is relative to the source rectangle; its origin is added only when
        // the corner is stored.
        m_Frames.emplace_back(cx + sourceX, cy + sourceY);
        cx += cellWidth;
    }
    p_ApplyFlags(flags);
    return this;
}

int c_Image::p_ApplyFlags(int flags) {
    m_Flags = flags;
    // The corner moves in by one and the size loses both borders: a padded cell 10 wide becomes 8
    // wide, starting one pixel further right.
    if (m_Flags & IMAGE_XPADDING) {
        for (c_Frame& f : m_Frames) f.m_X += 1;
        m_Width -= IMAGE_PADDING_TRIM;
    }
    if (m_Flags & IMAGE_YPADDING) {
        for (c_Frame& f : m_Frames) f.m_Y += 1;
        m_Height -= IMAGE_PADDING_TRIM;
    }
    // Follows the trimming so that the handle is the middle of the visible part, 4 for a width of
    // 8. The flag is dropped because the handle now holds the answer.
    if (m_Flags & IMAGE_MIDHANDLE) {
        m_Flags &= ~IMAGE_MIDHANDLE;
        m_HandleX = float(m_Width) * 0.5f;
        m_HandleY = float(m_Height) * 0.5f;
    }
    // Tested last, on the final corners and size: a padded single frame starts at 1 and so does
    // not count as the whole surface.
    if (m_Frames.size() == 1 && m_Frames[0].m_X == 0 && m_Frames[0].m_Y == 0 && m_Surface &&
        m_Width == m_Surface->Width() && m_Height == m_Surface->Height()) {
        m_Flags |= IMAGE_WHOLE_SURFACE;
    }
    return 0;
}

int c_Image::p_SetHandle(float x, float y) {
    m_HandleX = x;
    m_HandleY = y;
    m_Flags &= ~IMAGE_MIDHANDLE;
    return 0;
}

const c_Frame* c_Image::p_Frame(int index) const {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (index < 0 || size_t(index) >= m_Frames.size()) return nullptr;
    return &m_Frames[size_t(index)];
}

namespace {
gxtkSurface* LoadDeviceSurface(const String& path) {
    // Needs the device but not an open frame, so images can be loaded between frames.
    if (!bb_graphics_device) return nullptr;
    return bb_graphics_device->LoadSurface(bb_data_FixDataPath(path));
}

c_Image* CutIntoCells(gxtkSurface* surface, const String& path, int cellWidth, int cellHeight, int frameCount,
                      int flags) {
    // Held so that a layout error (which ends the program, or throws in a
    // test) does not leave the surface behind.
    std::unique_ptr<c_Image> image(new c_Image());
    CellSource source(path);
    // The image adopts the surface at the start of p_Init2, so a layout error thrown from there
    // frees both.
    image->p_Init2(surface, 0, 0, cellWidth, cellHeight, frameCount, flags, 0, 0, surface->Width(),
                   surface->Height());
    return image.release();
}
}  // namespace

c_Image* bb_graphics_LoadImage(const String& path, int frameCount, int flags) {
    gxtkSurface* surface = LoadDeviceSurface(path);
    if (!surface) return nullptr;
    return (new c_Image())->p_Init(surface, frameCount, flags);
}

c_Image* bb_graphics_LoadImage2(const String& path, int cellWidth, int cellHeight, int frameCount, int flags) {
    gxtkSurface* surface = LoadDeviceSurface(path);
    if (!surface) return nullptr;
    return CutIntoCells(surface, path, cellWidth, cellHeight, frameCount, flags);
}

c_Image* bb_graphics_ImageFromPicture(DecodedPicture& picture, const String& path, int cellWidth, int cellHeight,
                                      int frameCount, int flags) {
    if (!picture.pixels || !bb_graphics_device) {
        // The picture's pixels are taken over on this path too, so they are freed and the caller
        // has nothing left to release.
        gxtkDiscardPicture(picture);
        return nullptr;
    }
    gxtkSurface* surface = new gxtkSurface();
    surface->AdoptPicture(picture);
    surface->DropPixelsFor(path);  // the texture holds them; the file has them
    surface->Bind();
    return CutIntoCells(surface, path, cellWidth, cellHeight, frameCount, flags);
}
