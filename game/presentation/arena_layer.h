// The round's still picture kept between renders. A round's frame begins
// with the backdrop, the faint watermark over the whole window, the opaque
// floor and the arena pass: blocks and items that stay as they are for many
// frames among bombs and flames that change every few. The replay keeps the
// pixels of that beginning without the moving pictures in a texture, in
// square tiles of the window, and draws a tile from it (or, when the tile is
// one colour, as a plain rectangle) instead of drawing its records again. A
// tile that a moving picture touches is drawn the plain way, and a tile whose
// still records changed is drawn again and copied, so every pixel is the one
// the plain replay gives. Where the window keeps its pixels from frame to
// frame, a tile that shows the same still picture as in the last frame is
// not drawn at all, but for the part that something drew over since. The
// other screens begin with the backdrop and the watermark alone, kept the
// same way while neither changes from frame to frame.
#pragma once
#include <cstdint>
#include <vector>

#include "game/presentation/presentation.h"
#include "graphics/renderer.h"

class gxtkSurface;
class c_ArenaLayer;

constexpr int LAYER_TILE = 32;  // window pixels per side of a tile
constexpr int16_t BASE_BACKDROP = -1;  // a tile's last opaque cover is the backdrop

// Records replayed in fewer batches: a record joins the last batch of its
// texture and kind when nothing drawn after that batch touches the pixels it
// may touch (so moving it earlier changes no pixel). Switching textures is
// what costs most in a software renderer; the round's sprites alternate
// between a handful of sheets.
class c_BatchOrder {
public:
    static constexpr int CELL = 64;  // window pixels per side of a cell of the touch grid

    // Replays the records at these draw-list positions, in batches; the
    // layer, when given, learns the tiles they draw over.
    void Replay(c_MyApp& app, const int* positions, int count, float ox, float oy, int width, int height,
                c_ArenaLayer* drawnOver = nullptr);
    // The same for the records from `first` to the end of the list.
    void ReplayRest(c_MyApp& app, int first, float ox, float oy, int width, int height,
                    c_ArenaLayer* drawnOver = nullptr);

    // Test and benchmark hook: false replays every record in its place.
    static bool s_Enabled;

    // Batches sent and records drawn since construction (tests read them).
    long long m_Batches = 0;
    long long m_Records = 0;

private:
    int m_CellsX = 0, m_CellsY = 0;
    std::vector<int16_t> m_Top;  // per cell: the last batch that touches it
    int16_t m_BatchOf[MAX_DRAW_RECORDS] = {};
    const void* m_BatchKey[MAX_DRAW_RECORDS] = {};
    int m_BatchKind[MAX_DRAW_RECORDS] = {};
    int16_t m_First[MAX_DRAW_RECORDS] = {}, m_Last[MAX_DRAW_RECORDS] = {}, m_Next[MAX_DRAW_RECORDS] = {};
    int m_Positions[MAX_DRAW_RECORDS] = {};
};

class c_ArenaLayer {
public:
    c_ArenaLayer() = default;
    c_ArenaLayer(const c_ArenaLayer&) = delete;
    c_ArenaLayer& operator=(const c_ArenaLayer&) = delete;
    ~c_ArenaLayer();

    using PixelRect = gxtkGraphics::PixelRect;
    // What a record of the kept beginning is to the tiles.
    enum RecordRole : uint8_t { ROLE_STILL, ROLE_MOVING, ROLE_COVER };

    gxtkSurface* m_Copy = nullptr;  // the kept pixels, the window's bottom row first
    int m_Width = 0, m_Height = 0;  // the window the tiles cover
    int m_TilesX = 0, m_TilesY = 0;
    uint64_t m_Key = 0;             // the scale and texture the tiles were made for
    uint64_t m_LastWatermark = 0;   // backdrop and watermark of the last frame that began with them alone
    uint64_t m_LastBackdrop = 0;    // the backdrop's colour in the last frame drawn with the tiles
    bool m_BackdropMoved = false;   // and it differs in this one (it is easing to a new colour)
    // Per tile: what the texture holds and what this frame needs (a digest
    // of the still records since the last opaque cover), whether the tile is
    // one colour (nothing still after its cover), the record that last
    // covered it whole, and whether a moving record touches it after that.
    std::vector<uint64_t> m_Kept, m_Now;
    std::vector<uint8_t> m_Solid, m_Moving;
    std::vector<int16_t> m_Base;
    // Per tile, where the window keeps its pixels: the still picture the
    // window shows there from the last frame outside m_Damage (0: not
    // known), the part of the tile the last frame drew over after the still
    // picture, and the part this frame draws over. m_KeepsWindow: the last
    // frame was drawn so, and this one is.
    std::vector<uint64_t> m_Shown;
    std::vector<PixelRect> m_Damage, m_DrawnOver;
    bool m_KeepsWindow = false;
    // Per tile: the part that records drawn whole for moving tiles reach into this frame.
    std::vector<PixelRect> m_Spilled;
    // Rectangles of tiles being merged row by row (room made once per window size).
    struct Run {
        PixelRect rect;
        size_t tile;  // its first tile
        int group;
    };
    std::vector<Run> m_OpenRuns, m_RowRuns;
    // Per record of the kept beginning: window pixels it may touch, and its role.
    PixelRect m_Bounds[MAX_DRAW_RECORDS] = {};
    RecordRole m_Role[MAX_DRAW_RECORDS] = {};

    // The draws of the frame that are not kept, in fewer batches.
    c_BatchOrder m_Order;
    int m_Pending[MAX_DRAW_RECORDS] = {};

    // Benchmark hook: false replays the round the plain way (the renderer's
    // other shortcuts stay).
    static bool s_Enabled;

    // Renders that drew from the texture, and tiles drawn into it, since
    // construction (tests read them).
    long long m_Renders = 0;
    long long m_TilesMade = 0;
    long long m_TilesLeft = 0;    // tiles the window already showed, not drawn again
    long long m_TilesMended = 0;  // tiles of which only the part drawn over was drawn again
    long long m_TilesUncopied = 0;  // tiles made on an easing backdrop and not copied

    PixelRect Tile(int tx, int ty) const;
    size_t Index(int tx, int ty) const { return size_t(ty) * size_t(m_TilesX) + size_t(tx); }
    // The tiles a window rectangle touches; false when it touches none.
    bool TileSpan(const PixelRect& r, int* tx0, int* ty0, int* tx1, int* ty1) const;
    // Makes the tile arrays and the texture fit the window.
    void Fit(int width, int height);
    // A frame drawn without the layer: what the window shows is not known.
    void ForgetShown();
    // A record of the rest of the frame draws over these pixels.
    void DrawnOver(const PixelRect& r);
    // Adds to each tile's rectangle in `rects` the part of `r` inside the tile.
    void MarkTiles(std::vector<PixelRect>& rects, const PixelRect& r);
    // After the frame: what each tile shows for the next one.
    void NoteShown();
    // A still tile whose still picture the window shows, outside the parts
    // drawn over since.
    bool Shows(size_t t) const { return !m_Moving[t] && m_Shown[t] != 0 && m_Shown[t] == m_Now[t]; }
};
