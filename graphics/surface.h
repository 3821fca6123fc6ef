// One picture: its pixels in main memory plus an OpenGL texture made from
// them lazily, at the first bind in the current context, and made again after
// the window (and with it the context) has been re-opened. A surface whose
// pixels are those of a picture file may let them go once its texture holds
// them, and reads the file again should it need them.
#pragma once
#include "host/bbstring.h"

struct DecodedPicture;

// Bytes per pixel as decoded.
enum SurfaceDepth { DEPTH_GREY = 1, DEPTH_GREY_ALPHA = 2, DEPTH_RGB = 3, DEPTH_RGBA = 4 };

constexpr int NO_TEXTURE_SEQ = -1;

class gxtkSurface {
public:
    gxtkSurface() = default;
    gxtkSurface(const gxtkSurface&) = delete;
    gxtkSurface& operator=(const gxtkSurface&) = delete;
    virtual ~gxtkSurface();

    virtual void Discard();
    virtual int Width() { return m_Width; }
    virtual int Height() { return m_Height; }
    virtual bool Loaded() { return true; }
    virtual bool OnUnsafeLoadComplete();

    // Makes the texture current, creating it if this context has none yet.
    void Bind();
    // Adopts decoded pixels (freed with free from now on) and premultiplies
    // depths 2 and 4 by their alpha.
    void SetData(unsigned char* pixels, int width, int height, int depth);
    // The same for a decoded picture, premultiplied already or here; the
    // surface takes its pixels.
    void AdoptPicture(DecodedPicture& picture);
    // Writes a rectangle of 0xAARRGGBB values, premultiplied; RGBA surfaces
    // only, and only a rectangle inside the surface.
    void SetSubData(int x, int y, int width, int height, const int* source, int pitch);
    // The pixels are those of this picture file (a game path): they are
    // freed once the texture is made, and the file is read again when a
    // texture is made in a new context or pixels are written.
    void DropPixelsFor(const String& path);

    // Test hook: behave as an OpenGL implementation that refuses textures
    // whose sides are not powers of two.
    static bool s_RefuseNonPowerOfTwo;

    // The texture exists in the current context.
    bool HasTexture() const { return TextureValid(); }

    unsigned char* m_Data = nullptr;
    int m_Width = 0, m_Height = 0;
    int m_Depth = 0;
    int m_Format = 0;
    int m_Seq = NO_TEXTURE_SEQ;
    unsigned m_Texture = 0;
    float m_UScale = 0, m_VScale = 0;
    String m_PixelFile;  // the file the pixels come from when they are dropped; empty keeps them
    // Every pixel is opaque: drawn at full alpha it needs no blending.
    bool m_Opaque = false;
    // Sampled at the nearest texel: for pictures drawn one texel per pixel.
    bool m_Nearest = false;

private:
    // Brings back dropped pixels from their file; false when it no longer
    // holds a picture of this size and depth.
    bool RestorePixels();
    bool TextureValid() const;
    void MakeTexture();
    void UploadRows(int x, int y, int width, int height);
};

// The smallest power of two not below n (1 for n below 2).
int gxtkPowerOfTwoAtLeast(int n);
