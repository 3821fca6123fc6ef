// Moving pixels between the window or an int array and a surface.
#include <cstdint>

#include "graphics/gl_context.h"
#include "graphics/renderer.h"
#include "graphics/surface.h"

namespace {
// True when every row of a width x height rectangle, starting at `offset`
// and `pitch` values apart, lies inside an array of `length` values.
bool RectFitsArray(int length, int offset, int width, int height, int pitch) {
    if (width < 0 || height < 0) return false;
    if (width == 0 || height == 0) return true;
    long long firstRow = offset;
    long long lastRow = firstRow + (long long)(height - 1) * pitch;
    long long lowest = firstRow < lastRow ? firstRow : lastRow;
    long long highest = firstRow < lastRow ? lastRow : firstRow;
    return lowest >= 0 && highest + width <= length;
}
}  // namespace

// Reads window pixels (origin top left) as 0xAARRGGBB values. OpenGL counts
// rows from the bottom, so each row is read straight into its place, top
// row first, without a temporary buffer.
void gxtkGraphics::ReadPixels(int* pixels, int length, int x, int y, int width, int height, int offset,
                              int pitch) {
    Flush();
    if (!pixels || !RectFitsArray(length, offset, width, height, pitch) || !gxtkHasGLContext()) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int r = 0; r < height; ++r) {
        glReadPixels(x, Height() - y - 1 - r, width, 1, GL_BGRA, GL_UNSIGNED_BYTE,
                     pixels + offset + (ptrdiff_t)r * pitch);
    }
}

void gxtkGraphics::WritePixels2(gxtkSurface* surface, const int* pixels, int length, int x, int y, int width,
                                int height, int offset, int pitch) {
    Flush();
    if (!surface || !pixels || !RectFitsArray(length, offset, width, height, pitch)) return;
    surface->SetSubData(x, y, width, height, pixels + offset, pitch);
}
