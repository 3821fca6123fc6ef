/*
 * Draws a picture's frames into one grid image with cairo and converts between cairo's pixels and
 * plain byte rows. Cairo stores colours multiplied by alpha in 32-bit words, while the byte rows
 * hold unmultiplied colours, so each direction undoes the other up to rounding. Direct access to
 * surface memory needs a flush after drawing and a dirty mark after writing.
 */
#include "tools/pictures/canvas.h"

#include <utility>

Canvas::Canvas(int w, int h)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), width(w), height(h) {}

// The members start as null and zero, so the swap leaves other empty and its destructor has
// nothing to release.
Canvas::Canvas(Canvas&& other) noexcept { *this = std::move(other); }

// Swapping hands the old surface to other, whose destructor frees it, and makes self-assignment
// harmless.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    std::swap(surface, other.surface);
    std::swap(width, other.width);
    std::swap(height, other.height);
    return *this;
}

Canvas::~Canvas() {
    if (surface) cairo_surface_destroy(surface);
}

Canvas RenderPicture(const PictureSpec& picture, int factor) {
    const int cw = picture.cellW * factor, ch = picture.cellH * factor;
    Canvas canvas(picture.columns * cw, picture.Rows() * ch);
    cairo_t* cr = cairo_create(canvas.surface);
    const int pad = picture.padX * factor;
    for (int frame = 0; frame < picture.frames; ++frame) {
        cairo_save(cr);
        cairo_translate(cr, (frame % picture.columns) * cw + pad, (frame / picture.columns) * ch);
        // The clip keeps a drawing out of the padding and the neighbouring cells. It is set before
        // the scale, so its size is in output pixels.
        cairo_rectangle(cr, 0, 0, cw - 2 * pad, ch);
        cairo_clip(cr);
        cairo_scale(cr, factor, factor);
        Cell cell{cr, frame, double(picture.cellW - 2 * picture.padX), double(picture.cellH), factor};
        picture.draw(cell);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(canvas.surface);
    return canvas;
}

namespace {

// Adding a / 2 rounds to nearest: c = 64, a = 128 gives 16384 / 128 = 128. a must not be zero, and
// c must not exceed a or the result wraps.
uint8_t Unpremultiply(uint32_t c, uint32_t a) { return uint8_t((c * 255 + a / 2) / a); }

}  // namespace

std::vector<uint8_t> CanvasPixels(const Canvas& canvas, PngColour colour) {
    const int channels = PngChannels(colour);
    std::vector<uint8_t> out(size_t(canvas.width) * canvas.height * channels, 0);
    const uint8_t* base = cairo_image_surface_get_data(canvas.surface);
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    uint8_t* o = out.data();
    for (int y = 0; y < canvas.height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(base + size_t(stride) * y);
        // o advances in the loop header, so skipped transparent pixels still take up their bytes.
        for (int x = 0; x < canvas.width; ++x, o += channels) {
            const uint32_t p = row[x], a = p >> 24;
            if (a == 0) continue;  // fully transparent pixels stay all zero
            const uint8_t r = Unpremultiply((p >> 16) & 0xff, a);
            const uint8_t g = Unpremultiply((p >> 8) & 0xff, a);
            const uint8_t b = Unpremultiply(p & 0xff, a);
            switch (colour) {
                // The weights add up to 256, so white stays 255 after the shift.
                case PngColour::Grey: o[0] = uint8_t((r * 77 + g * 150 + b * 29 + 128) >> 8); break;
                case PngColour::GreyAlpha:
                    o[0] = uint8_t((r * 77 + g * 150 + b * 29 + 128) >> 8);
                    o[1] = uint8_t(a);
                    break;
                case PngColour::Rgb: o[0] = r; o[1] = g; o[2] = b; break;
                case PngColour::Rgba: o[0] = r; o[1] = g; o[2] = b; o[3] = uint8_t(a); break;
            }
        }
    }
    return out;
}

Canvas CanvasFromPixels(const std::vector<uint8_t>& pixels, int width, int height, PngColour colour) {
    Canvas canvas(width, height);
    const int channels = PngChannels(colour);
    uint8_t* base = cairo_image_surface_get_data(canvas.surface);
    const int stride = cairo_image_surface_get_stride(canvas.surface);
    const uint8_t* p = pixels.data();
    for (int y = 0; y < height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(base + size_t(stride) * y);
        for (int x = 0; x < width; ++x, p += channels) {
            const bool grey = channels <= 2;
            const uint32_t r = p[0], g = grey ? p[0] : p[1], b = grey ? p[0] : p[2];
            const uint32_t a = channels == 2 ? p[1] : channels == 4 ? p[3] : 255;
            // This division truncates, so a round trip can lose a step: 200 at alpha 128 is stored
            // as 100 and reads back as 199.
            row[x] = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        }
    }
    cairo_surface_mark_dirty(canvas.surface);
    return canvas;
}
