// Images: a surface cut into equal frames (animation cells, glyphs, tiles)
// with a handle point that lands on the drawing position and about which the
// image turns and scales. An image owns its surface: deleting the image
// discards the pixels and the texture.
#pragma once
#include <vector>

#include "host/bbstring.h"

class gxtkSurface;
struct DecodedPicture;

enum ImageFlag {
    IMAGE_MIDHANDLE = 1,        // handle at the centre of a frame
    IMAGE_XPADDING = 2,         // one-pixel border left and right of every cell
    IMAGE_YPADDING = 4,         // one-pixel border above and below every cell
    IMAGE_WHOLE_SURFACE = 65536 // one frame that is the whole surface
};

constexpr int IMAGE_PADDING_TRIM = 2;  // pixels a padded side loses

class c_Frame {
public:
    int m_X = 0, m_Y = 0;
    c_Frame() = default;
    c_Frame(int x, int y) : m_X(x), m_Y(y) {}
};

class c_Image {
public:
    static int m_DefaultFlags;

    gxtkSurface* m_Surface = nullptr;
    int m_Width = 0, m_Height = 0;
    std::vector<c_Frame> m_Frames;
    int m_Flags = 0;
    float m_HandleX = 0, m_HandleY = 0;

    c_Image() = default;
    c_Image(const c_Image&) = delete;
    c_Image& operator=(const c_Image&) = delete;
    ~c_Image();

    c_Image* m_new() { return this; }
    // A horizontal strip of `frameCount` frames.
    c_Image* p_Init(gxtkSurface* surface, int frameCount, int flags);
    // Cells of cellWidth x cellHeight, left to right then top to bottom,
    // inside the source rectangle; cells that do not fit are a runtime error.
    c_Image* p_Init2(gxtkSurface* surface, int x, int y, int cellWidth, int cellHeight, int frameCount, int flags,
                     int sourceX, int sourceY, int sourceWidth, int sourceHeight);
    int p_ApplyFlags(int flags);
    int p_SetHandle(float x, float y);

    int p_Width() const { return m_Width; }
    int p_Height() const { return m_Height; }
    int p_Frames() const { return int(m_Frames.size()); }
    // The frame with this number, or none when there is no such frame.
    const c_Frame* p_Frame(int index) const;

private:
    void Adopt(gxtkSurface* surface);
};

// Loads a picture through the drawing API's device (after the data-path
// rule); none when the file is missing or cannot be decoded.
c_Image* bb_graphics_LoadImage(const String& path, int frameCount, int flags);
c_Image* bb_graphics_LoadImage2(const String& path, int cellWidth, int cellHeight, int frameCount, int flags);
// The same for a picture decoded already (the pixels are adopted, or freed
// when there is no device); `path` names the file in messages, and the
// surface reads it again should it need the pixels after its texture holds
// them.
c_Image* bb_graphics_ImageFromPicture(DecodedPicture& picture, const String& path, int cellWidth, int cellHeight,
                                      int frameCount, int flags);
