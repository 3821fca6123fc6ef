// Renders a picture's grid with cairo and turns it into PNG pixel rows.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "tools/pictures/sheet.h"

// Owns a cairo image surface (premultiplied ARGB).
struct Canvas {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
    Canvas() = default;
    Canvas(int w, int h);
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();
};

// Draws every frame of picture into its cell at the given factor.
Canvas RenderPicture(const PictureSpec& picture, int factor);

// Straight-alpha pixel rows in the picture's channel layout.
std::vector<uint8_t> CanvasPixels(const Canvas& canvas, PngColour colour);

// The inverse: a canvas showing pixel rows as written (for review sheets).
Canvas CanvasFromPixels(const std::vector<uint8_t>& pixels, int width, int height, PngColour colour);
