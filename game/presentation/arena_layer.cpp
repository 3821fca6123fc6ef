// The replay of the round's beginning (backdrop, watermark, floor, arena
// pass) with the still pictures drawn from the kept texture (arena_layer.h).
#include "game/presentation/arena_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/layout/items.h"
#include "game/layout/pictures.h"
#include "graphics/drawing.h"
#include "graphics/image.h"
#include "graphics/surface.h"

namespace {
using PixelRect = c_ArenaLayer::PixelRect;

// A shape covers the pixels whose centres lie inside it. The renderer places
// corners on a grid of 1/256 pixel after its own float transform, so a centre
// within this distance of an edge counts as covered.
constexpr float EDGE_SLACK = 1.0f / 64;
constexpr float PIXEL_CENTRE = 0.5f;
// A record needed in a few tiles but spread over more than this many is drawn
// only there, under scissors (the watermark), rather than whole.
constexpr long long LARGE_RECORD_TILES = 16;
constexpr uint64_t DIGEST_SEED = 1469598103934665603ull;
constexpr uint64_t DIGEST_PRIME = 1099511628211ull;
constexpr uint64_t COVER_MARK = 0x436f766572ull;  // a digest that starts at an opaque cover
constexpr float WHITE = 255.0f;
constexpr int QUAD_FLOATS = 16;  // four corners of x, y, u, v
// The fields a record's picture depends on (the others are unused).
constexpr DrawField DRAWN_FIELDS[] = {DR_KIND, DR_X,     DR_Y,   DR_ROT,   DR_SX,  DR_SY,
                                      DR_FRAME, DR_ALPHA, DR_RED, DR_GREEN, DR_BLUE};

uint64_t Mix(uint64_t digest, uint64_t value) { return (digest ^ value) * DIGEST_PRIME; }
// Equal values mix alike: a turn of -0 draws as one of +0 (the draw state
// gives -0 after a turn is set back to 0), so a picture drawn after a flame
// is the one drawn before it.
uint64_t MixFloat(uint64_t digest, float value) {
    if (value == 0) value = 0;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Mix(digest, bits);
}
uint64_t MixPointer(uint64_t digest, const void* p) { return Mix(digest, uint64_t(reinterpret_cast<uintptr_t>(p))); }
// An opaque colour by the bytes it is drawn with (the backdrop eases in
// steps smaller than a byte).
uint64_t SolidDigest(float red, float green, float blue) {
    uint64_t digest = Mix(DIGEST_SEED, COVER_MARK);
    for (float c : {red, green, blue}) digest = Mix(digest, uint64_t(uint8_t(int(c))));
    return digest;
}

bool Empty(const PixelRect& r) { return r.x1 <= r.x0 || r.y1 <= r.y0; }
bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
bool Inside(const PixelRect& a, const PixelRect& outer) {
    return a.x0 >= outer.x0 && a.y0 >= outer.y0 && a.x1 <= outer.x1 && a.y1 <= outer.y1;
}
PixelRect Clip(const PixelRect& a, const PixelRect& b) {
    return PixelRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
// The smallest rectangle holding both (an empty one holds nothing).
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    return PixelRect{std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
constexpr PixelRect NO_PIXELS{0, 0, 0, 0};
// The end of a still beginning that is the watermark alone (the list's first record).
constexpr int AFTER_WATERMARK = DRAW_STRIDE;
// The first pixel whose centre may lie at or after the low edge `v` (`up`
// false), or the pixel after the last one whose centre may lie before the
// high edge `v` (`up` true); non-finite or huge values are held to the
// window's neighbourhood.
int Outward(float v, bool up, int limit) {
    const float centre = v - PIXEL_CENTRE + (up ? EDGE_SLACK : -EDGE_SLACK);
    return int(std::fmin(std::fmax(std::ceil(centre), float(-limit)), float(2 * limit)));
}
// The pixels a shape with these corners may cover.
PixelRect OutwardRect(float x0, float y0, float x1, float y1, int limit) {
    return PixelRect{Outward(std::fmin(x0, x1), false, limit), Outward(std::fmin(y0, y1), false, limit),
                     Outward(std::fmax(x0, x1), true, limit), Outward(std::fmax(y0, y1), true, limit)};
}

// Pictures that stay as they are from frame to frame: the watermark, blocks,
// and items lying on the floor.
bool IsStill(const float* r) {
    const int slot = int(r[DR_KIND]), frame = int(r[DR_FRAME]);
    return slot == IMG_MENU || slot == IMG_WORLD ||
           (slot == IMG_ITEMS && frame >= FRAME_ITEM_FIRST && frame <= FRAME_ITEM_LAST);
}
bool IsArenaSlot(float kind) { return kind == IMG_WORLD || kind == IMG_ITEMS || kind == IMG_EXPLODE; }
void SetScissor(const PixelRect& r) {
    bb_graphics_SetScissor(float(r.x0), float(r.y0), float(r.x1 - r.x0), float(r.y1 - r.y0));
}

// The tiles of the span that `want` picks, as rectangles: each row's runs of
// tiles that share one `group` value, merged with the runs of the rows above
// that span the same columns. Larger rectangles are drawn with less work
// along their edges.
template <typename Want, typename Group, typename Draw>
void ForRuns(c_ArenaLayer& layer, int tx0, int ty0, int tx1, int ty1, const Want& want, const Group& group,
             const Draw& draw) {
    std::vector<c_ArenaLayer::Run>& open = layer.m_OpenRuns;
    std::vector<c_ArenaLayer::Run>& row = layer.m_RowRuns;
    open.clear();
    for (int ty = ty0; ty < ty1; ++ty) {
        row.clear();
        int tx = tx0;
        while (tx < tx1) {
            const size_t t = layer.Index(tx, ty);
            if (!want(t)) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < tx1 && want(layer.Index(tx, ty)) && group(layer.Index(tx, ty)) == group(t)) ++tx;
            PixelRect run = layer.Tile(first, ty);
            run.x1 = layer.Tile(tx - 1, ty).x1;
            row.push_back(c_ArenaLayer::Run{run, t, group(t)});
        }
        for (const c_ArenaLayer::Run& o : open) {
            bool extended = false;
            for (c_ArenaLayer::Run& c : row) {
                if (c.rect.x0 == o.rect.x0 && c.rect.x1 == o.rect.x1 && c.group == o.group) {
                    c.rect.y0 = o.rect.y0;
                    c.tile = o.tile;
                    extended = true;
                    break;
                }
            }
            if (!extended) draw(o.rect, o.tile);
        }
        open.swap(row);
    }
    for (const c_ArenaLayer::Run& o : open) draw(o.rect, o.tile);
}
int NoGroup(size_t) { return 0; }

// The smallest rectangle holding the tiles of `run` that `want` picks.
template <typename Want>
PixelRect PartWith(const c_ArenaLayer& layer, const PixelRect& run, const Want& want) {
    PixelRect part = NO_PIXELS;
    int tx0, ty0, tx1, ty1;
    if (!layer.TileSpan(run, &tx0, &ty0, &tx1, &ty1)) return part;
    for (int ty = ty0; ty < ty1; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            if (want(layer.Index(tx, ty))) part = Union(part, layer.Tile(tx, ty));
        }
    }
    return part;
}

void DrawPixelRect(const PixelRect& r) {
    bb_graphics_DrawRect(float(r.x0), float(r.y0), float(r.x1 - r.x0), float(r.y1 - r.y0));
}
// The colour of a one-colour tile: its last opaque cover's, or the backdrop's.
void SetCoverColour(const c_MyApp& app, int base) {
    if (base == BASE_BACKDROP) {
        bb_graphics_SetColor(app.m_BgRed, app.m_BgGreen, app.m_BgBlue);
        return;
    }
    const float* cover = app.m_DrawList + base * DRAW_STRIDE;
    bb_graphics_SetColor(cover[DR_RED], cover[DR_GREEN], cover[DR_BLUE]);
}

// A window rectangle drawn again from the kept texture (one texel a pixel).
void DrawFromCopy(const c_ArenaLayer& layer, const PixelRect& r) {
    const float u0 = float(r.x0), u1 = float(r.x1);
    const float v0 = float(layer.m_Height - r.y0), v1 = float(layer.m_Height - r.y1);
    const float quad[QUAD_FLOATS] = {float(r.x0), float(r.y0), u0, v0, float(r.x1), float(r.y0), u1, v0,
                                     float(r.x1), float(r.y1), u1, v1, float(r.x0), float(r.y1), u0, v1};
    bb_graphics_DrawPoly2(quad, QUAD_FLOATS, layer.m_Copy, 0, 0);
}
}  // namespace

bool c_ArenaLayer::s_Enabled = true;
bool c_BatchOrder::s_Enabled = true;

c_ArenaLayer::~c_ArenaLayer() { delete m_Copy; }

PixelRect c_ArenaLayer::Tile(int tx, int ty) const {
    PixelRect t{tx * LAYER_TILE, ty * LAYER_TILE, 0, 0};
    t.x1 = std::min(t.x0 + LAYER_TILE, m_Width);
    t.y1 = std::min(t.y0 + LAYER_TILE, m_Height);
    return t;
}

bool c_ArenaLayer::TileSpan(const PixelRect& r, int* tx0, int* ty0, int* tx1, int* ty1) const {
    if (Empty(r) || !Overlaps(r, PixelRect{0, 0, m_Width, m_Height})) return false;
    *tx0 = std::max(r.x0, 0) / LAYER_TILE;
    *ty0 = std::max(r.y0, 0) / LAYER_TILE;
    *tx1 = (std::min(r.x1, m_Width) - 1) / LAYER_TILE + 1;
    *ty1 = (std::min(r.y1, m_Height) - 1) / LAYER_TILE + 1;
    return true;
}

void c_ArenaLayer::Fit(int width, int height) {
    if (width == m_Width && height == m_Height && m_Copy) return;
    m_Width = width;
    m_Height = height;
    m_TilesX = (width + LAYER_TILE - 1) / LAYER_TILE;
    m_TilesY = (height + LAYER_TILE - 1) / LAYER_TILE;
    const size_t tiles = size_t(m_TilesX) * size_t(m_TilesY);
    m_Kept.assign(tiles, 0);
    m_Now.assign(tiles, 0);
    m_Solid.assign(tiles, 0);
    m_Moving.assign(tiles, 0);
    m_Base.assign(tiles, BASE_BACKDROP);
    m_Shown.assign(tiles, 0);
    m_Damage.assign(tiles, NO_PIXELS);
    m_DrawnOver.assign(tiles, NO_PIXELS);
    m_Spilled.assign(tiles, NO_PIXELS);
    m_OpenRuns.reserve(size_t(m_TilesX));
    m_RowRuns.reserve(size_t(m_TilesX));
    delete m_Copy;
    m_Copy = bb_graphics_device->CreateCopyTarget(width, height);
    m_Key = 0;
}

void c_ArenaLayer::ForgetShown() { std::fill(m_Shown.begin(), m_Shown.end(), 0); }

void c_ArenaLayer::DrawnOver(const PixelRect& r) { MarkTiles(m_DrawnOver, r); }

void c_ArenaLayer::MarkTiles(std::vector<PixelRect>& rects, const PixelRect& r) {
    int tx0, ty0, tx1, ty1;
    if (!TileSpan(r, &tx0, &ty0, &tx1, &ty1)) return;
    for (int ty = ty0; ty < ty1; ++ty) {
        for (int tx = tx0; tx < tx1; ++tx) {
            PixelRect& mark = rects[Index(tx, ty)];
            mark = Union(mark, Clip(r, Tile(tx, ty)));
        }
    }
}

void c_ArenaLayer::NoteShown() {
    for (size_t t = 0; t < m_Shown.size(); ++t) m_Shown[t] = m_Moving[t] ? 0 : m_Now[t];
    m_Damage.swap(m_DrawnOver);
}

namespace {
// Window pixels an image record may touch: its frame's corners turned and
// scaled about the handle as the drawing API does it.
PixelRect ImageBounds(const c_MyApp& app, const float* r, float ox, float oy, int limit) {
    const int slot = int(r[DR_KIND]);
    const c_Image* image = slot >= 0 && slot < IMAGE_SLOTS ? app.m_Images[slot] : nullptr;
    // What the drawing API draws nothing for (a whole-surface image draws any frame).
    if (!image || !image->m_Surface) return PixelRect{0, 0, 0, 0};
    if (!(image->m_Flags & IMAGE_WHOLE_SURFACE) && !image->p_Frame(int(r[DR_FRAME]))) return PixelRect{0, 0, 0, 0};
    const float x = r[DR_X] * app.m_ScaleX + ox, y = r[DR_Y] * app.m_ScaleY + oy;
    const float sx = r[DR_SX] * app.m_ScaleX * app.m_ImageScale, sy = r[DR_SY] * app.m_ScaleY * app.m_ImageScale;
    float left = -image->m_HandleX * sx, right = (float(image->m_Width) - image->m_HandleX) * sx;
    float top = -image->m_HandleY * sy, bottom = (float(image->m_Height) - image->m_HandleY) * sy;
    if (r[DR_ROT] != 0) {
        const float rx = std::fmax(std::fabs(left), std::fabs(right));
        const float ry = std::fmax(std::fabs(top), std::fabs(bottom));
        const float radius = std::sqrt(rx * rx + ry * ry);
        left = top = -radius;
        right = bottom = radius;
    }
    return OutwardRect(x + left, y + top, x + right, y + bottom, limit);
}

uint64_t RecordDigest(const c_MyApp& app, const float* r) {
    uint64_t digest = DIGEST_SEED;
    for (DrawField e : DRAWN_FIELDS) digest = MixFloat(digest, r[e]);
    const int slot = int(r[DR_KIND]);
    if (r[DR_KIND] >= DRAW_FIRST_SLOT && slot < IMAGE_SLOTS && app.m_Images[slot]) {
        const c_Image* image = app.m_Images[slot];
        digest = MixPointer(MixPointer(digest, image), image->m_Surface);
        if (image->m_Surface) digest = Mix(digest, image->m_Surface->m_Texture);
    }
    return digest;
}
// Whether the backdrop's colour drawn now will still change: it eases
// toward its target, and its bytes change no more once it is within a byte
// of it.
bool BackdropEasing(const c_MyApp& app) {
    return std::fabs(app.m_BgRed - app.m_BgTargetRed) >= 1 || std::fabs(app.m_BgGreen - app.m_BgTargetGreen) >= 1 ||
           std::fabs(app.m_BgBlue - app.m_BgTargetBlue) >= 1;
}

// The still picture in a window rectangle, under a scissor left set: the
// backdrop, then every still record that reaches into it, in order.
void DrawStillPicture(c_MyApp& app, const PixelRect& rect, int records, float ox, float oy) {
    c_ArenaLayer& layer = *app.m_ArenaLayer;
    SetScissor(rect);
    bb_graphics_SetColor(app.m_BgRed, app.m_BgGreen, app.m_BgBlue);
    bb_graphics_SetAlpha(app.m_BgAlpha);
    DrawPixelRect(rect);
    int count = 0;
    for (int i = 0; i < records; ++i) {
        if (layer.m_Role[i] != c_ArenaLayer::ROLE_MOVING && Overlaps(layer.m_Bounds[i], rect)) {
            layer.m_Pending[count++] = i * DRAW_STRIDE;
        }
    }
    layer.m_Order.Replay(app, layer.m_Pending, count, ox, oy, layer.m_Width, layer.m_Height);
}
}  // namespace

// The position after the still beginning of the draw list, over an opaque
// backdrop: in a round the watermark, an opaque rectangle (the floor) and
// arena pictures; on other screens the watermark alone. 0 when the frame
// does not begin so or the layer is off.
int c_MyApp::p_ArenaLayerEnd() const {
    if (!c_ArenaLayer::s_Enabled || !gxtkGraphics::s_Shortcuts || !gxtkGraphics::DrawsPixels()) return 0;
    constexpr int FLOOR = DRAW_STRIDE, FIRST_ARENA = 2 * DRAW_STRIDE;
    if (m_BgAlpha != 1 || m_DrawCount < DRAW_STRIDE || m_DrawList[DR_KIND] != IMG_MENU) return 0;
    if (m_DrawCount < FIRST_ARENA + DRAW_STRIDE || m_DrawList[FLOOR + DR_KIND] != DRAW_RECT ||
        m_DrawList[FLOOR + DR_ALPHA] != 1 || !IsArenaSlot(m_DrawList[FIRST_ARENA + DR_KIND])) {
        return AFTER_WATERMARK;
    }
    int end = FIRST_ARENA;
    while (end + DRAW_STRIDE - 1 < m_DrawCount && IsArenaSlot(m_DrawList[end + DR_KIND])) end += DRAW_STRIDE;
    return end;
}

// Whether the still beginning ending at `end` is kept this frame. A screen
// whose still beginning is the watermark alone keeps it only while it stays
// as it was in the last frame: where the backdrop's colour moves every
// frame, making its tiles again would only add the copies.
bool c_MyApp::p_KeepsStillBeginning(int end) {
    c_ArenaLayer& layer = *m_ArenaLayer;
    if (end != AFTER_WATERMARK) {
        layer.m_LastWatermark = 0;
        return end > 0;
    }
    const uint64_t now = Mix(SolidDigest(m_BgRed, m_BgGreen, m_BgBlue), RecordDigest(*this, m_DrawList));
    const bool same = now == layer.m_LastWatermark;
    layer.m_LastWatermark = now;
    return same;
}

// The backdrop, then the round's beginning from the kept texture; returns
// the position after the beginning, or 0 when the frame does not begin so
// (only the backdrop drawn then). Where the window keeps its pixels, the
// layer paints every tile itself and the backdrop is not cleared.
int c_MyApp::p_ReplayArenaLayer(int w, int h, float ox, float oy) {
    c_ArenaLayer& layer = *m_ArenaLayer;
    int end = p_ArenaLayerEnd();
    if (!p_KeepsStillBeginning(end)) end = 0;
    layer.m_KeepsWindow = end > 0 && gxtkGraphics::KeepsFrames();
    if (!layer.m_KeepsWindow) {
        layer.ForgetShown();
        p_DrawBackdrop(w, h);
    }
    if (end == 0) return 0;
    layer.Fit(w, h);
    std::fill(layer.m_DrawnOver.begin(), layer.m_DrawnOver.end(), NO_PIXELS);
    layer.m_BackdropEasing = BackdropEasing(*this);
    const int records = end / DRAW_STRIDE;
    p_SortArenaLayer(records, ox, oy);
    p_RemakeArenaTiles(records, ox, oy);
    p_DrawArenaLayer(records, ox, oy);
    ++layer.m_Renders;
    return end;
}

// Bounds and role of every record, and per tile: the digest of what is still
// since its last opaque cover, that cover, and whether a moving record
// touches it after that.
void c_MyApp::p_SortArenaLayer(int records, float ox, float oy) {
    c_ArenaLayer& layer = *m_ArenaLayer;
    const int limit = std::max(layer.m_Width, layer.m_Height);
    uint64_t key = Mix(Mix(DIGEST_SEED, uint64_t(layer.m_Width)), uint64_t(layer.m_Height));
    for (float v : {m_ScaleX, m_ScaleY, ox, oy, m_ImageScale}) key = MixFloat(key, v);
    key = Mix(key, layer.m_Copy->m_Texture);
    if (!layer.m_Copy->HasTexture() || key != layer.m_Key) {
        std::fill(layer.m_Kept.begin(), layer.m_Kept.end(), 0);
        layer.ForgetShown();
    }
    layer.m_Key = key;
    std::fill(layer.m_Now.begin(), layer.m_Now.end(), SolidDigest(m_BgRed, m_BgGreen, m_BgBlue));
    std::fill(layer.m_Solid.begin(), layer.m_Solid.end(), 1);
    std::fill(layer.m_Moving.begin(), layer.m_Moving.end(), 0);
    std::fill(layer.m_Base.begin(), layer.m_Base.end(), BASE_BACKDROP);
    for (int i = 0; i < records; ++i) {
        const float* r = m_DrawList + i * DRAW_STRIDE;
        const float x = r[DR_X] * m_ScaleX + ox, y = r[DR_Y] * m_ScaleY + oy;
        const float sx = r[DR_SX] * m_ScaleX, sy = r[DR_SY] * m_ScaleY;
        PixelRect cover{0, 0, 0, 0};
        PixelRect& b = layer.m_Bounds[i];
        if (r[DR_KIND] == DRAW_RECT) {
            b = OutwardRect(x, y, x + sx, y + sy, limit);
            layer.m_Role[i] = r[DR_ALPHA] == 1 ? c_ArenaLayer::ROLE_COVER : c_ArenaLayer::ROLE_STILL;
            if (layer.m_Role[i] == c_ArenaLayer::ROLE_COVER && sx > 0 && sy > 0) {
                cover = PixelRect{int(std::ceil(x)), int(std::ceil(y)), int(std::floor(x + sx)), int(std::floor(y + sy))};
            }
        } else if (r[DR_KIND] == DRAW_OVAL) {
            b = OutwardRect(x - sx, y - sy, x + sx, y + sy, limit);
            layer.m_Role[i] = c_ArenaLayer::ROLE_STILL;
        } else {
            b = ImageBounds(*this, r, ox, oy, limit);
            layer.m_Role[i] = IsStill(r) ? c_ArenaLayer::ROLE_STILL : c_ArenaLayer::ROLE_MOVING;
        }
        int tx0, ty0, tx1, ty1;
        if (!layer.TileSpan(b, &tx0, &ty0, &tx1, &ty1)) continue;
        const uint64_t digest = layer.m_Role[i] == c_ArenaLayer::ROLE_MOVING ? 0 : RecordDigest(*this, r);
        const uint64_t solid = SolidDigest(r[DR_RED], r[DR_GREEN], r[DR_BLUE]);
        for (int ty = ty0; ty < ty1; ++ty) {
            for (int tx = tx0; tx < tx1; ++tx) {
                const size_t t = layer.Index(tx, ty);
                if (layer.m_Role[i] == c_ArenaLayer::ROLE_MOVING) {
                    layer.m_Moving[t] = 1;
                } else if (Inside(layer.Tile(tx, ty), cover)) {
                    layer.m_Now[t] = solid;
                    layer.m_Solid[t] = 1;
                    layer.m_Moving[t] = 0;
                    layer.m_Base[t] = int16_t(i);
                } else {
                    layer.m_Now[t] = Mix(layer.m_Now[t], digest);
                    layer.m_Solid[t] = 0;
                }
            }
        }
    }
}

// Still tiles of more than one colour whose records changed are drawn again,
// each row's run of them under one scissor, from the backdrop up with every
// still record in order, and copied into the texture once all are drawn.
// Each copy pauses the rasterizer, so the copies span tiles whose texture
// part does not matter or whose pixels it already holds, in as few
// rectangles as that allows. While the backdrop eases, the tiles it shows
// through change again within a few frames: they are drawn but not copied
// (the window keeps them, or a later frame draws them again) until its
// colour has come within a byte of its target, where its bytes stay.
void c_MyApp::p_RemakeArenaTiles(int records, float ox, float oy) {
    c_ArenaLayer& layer = *m_ArenaLayer;
    // A tile something moving touches is drawn the plain way this frame (from
    // the backdrop the clear left): it is kept again once nothing moves there.
    const auto stale = [&](size_t t) {
        return !layer.m_Solid[t] && !layer.m_Moving[t] && layer.m_Now[t] != layer.m_Kept[t];
    };
    const auto copied = [&](size_t t) {
        return stale(t) && !(layer.m_BackdropEasing && layer.m_Base[t] == BASE_BACKDROP);
    };
    // What a copy may take along: a one-colour tile (drawn as a rectangle,
    // never from the texture, and kept as one colour below, so no older
    // picture is taken for its texture part) or a tile whose still picture
    // the window shows untouched and the texture holds already. A moving
    // tile keeps what it was before; its texture part must stay.
    const auto spare = [&](size_t t) {
        if (layer.m_Moving[t]) return false;
        return layer.m_Solid[t] || (layer.m_KeepsWindow && layer.Shows(t) && Empty(layer.m_Damage[t]) && !stale(t));
    };
    int runs = 0;
    ForRuns(layer, 0, 0, layer.m_TilesX, layer.m_TilesY, stale, NoGroup, [&](const PixelRect& run, size_t) {
        ++runs;
        DrawStillPicture(*this, run, records, ox, oy);
    });
    if (runs > 0) {
        bb_graphics_SetScissor(0, 0, float(layer.m_Width), float(layer.m_Height));
        const auto copyable = [&](size_t t) { return copied(t) || spare(t); };
        ForRuns(layer, 0, 0, layer.m_TilesX, layer.m_TilesY, copyable, NoGroup, [&](const PixelRect& run, size_t) {
            const PixelRect r = PartWith(layer, run, copied);
            if (Empty(r)) return;
            bb_graphics_device->CopyToSurface(layer.m_Copy, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0, r.x0,
                                              layer.m_Height - r.y1);
        });
    }
    for (size_t t = 0; t < layer.m_Now.size(); ++t) {
        if (layer.m_Moving[t] || layer.m_Now[t] == layer.m_Kept[t]) continue;
        if (!layer.m_Solid[t]) {
            // Drawn just now: the window shows the still picture there.
            ++layer.m_TilesMade;
            layer.m_Shown[t] = layer.m_Now[t];
            layer.m_Damage[t] = NO_PIXELS;
            if (!copied(t)) {
                ++layer.m_TilesUncopied;
                continue;  // the texture keeps what it held, and says so
            }
        }
        layer.m_Kept[t] = layer.m_Now[t];
    }
}

// The frame: the records in order wherever a moving record touches a tile
// (each only in the tiles where nothing covers it later; a cover as a
// rectangle over the tiles it covers whole, and a cover or a large record
// under scissors elsewhere, tile run by tile run), then every other tile, one
// colour as a rectangle, the rest from the texture.
void c_MyApp::p_DrawArenaLayer(int records, float ox, float oy) {
    c_ArenaLayer& layer = *m_ArenaLayer;
    if (layer.m_KeepsWindow) {
        // No clear came first: the moving tiles that start from the backdrop get it here.
        const auto onBackdrop = [&](size_t t) { return layer.m_Moving[t] && layer.m_Base[t] == BASE_BACKDROP; };
        bb_graphics_SetColor(m_BgRed, m_BgGreen, m_BgBlue);
        bb_graphics_SetAlpha(m_BgAlpha);
        ForRuns(layer, 0, 0, layer.m_TilesX, layer.m_TilesY, onBackdrop, NoGroup, [&](const PixelRect& run, size_t) {
            DrawPixelRect(run);
        });
    }
    // A still tile the window shows as it is now stays; only the parts drawn
    // over in the last frame, or reached into by a record drawn whole for a
    // moving tile nearby, are drawn again.
    std::fill(layer.m_Spilled.begin(), layer.m_Spilled.end(), NO_PIXELS);
    bool scissored = false;
    int pending = 0;  // records to draw whole, sent in batches before the next scissored draw
    const auto sendPending = [&] {
        if (scissored) bb_graphics_SetScissor(0, 0, float(layer.m_Width), float(layer.m_Height));
        scissored = false;
        layer.m_Order.Replay(*this, layer.m_Pending, pending, ox, oy, layer.m_Width, layer.m_Height);
        pending = 0;
    };
    for (int i = 0; i < records; ++i) {
        int tx0, ty0, tx1, ty1;
        if (!layer.TileSpan(layer.m_Bounds[i], &tx0, &ty0, &tx1, &ty1)) continue;
        // Behind a cover drawn later a record is hidden; the cover itself counts.
        const int below = layer.m_Role[i] == c_ArenaLayer::ROLE_COVER ? i + 1 : i;
        const auto needed = [&](size_t t) { return layer.m_Moving[t] && layer.m_Base[t] < below; };
        const float* r = m_DrawList + i * DRAW_STRIDE;
        if (layer.m_Role[i] == c_ArenaLayer::ROLE_COVER) {
            // Where it covers the tile whole, a rectangle over the tile gives
            // its pixels (and joins one batch); elsewhere it is clipped.
            const auto covered = [&](size_t t) { return layer.m_Moving[t] && layer.m_Base[t] == i; };
            if (pending > 0 || scissored) sendPending();
            bb_graphics_SetColor(r[DR_RED], r[DR_GREEN], r[DR_BLUE]);
            bb_graphics_SetAlpha(r[DR_ALPHA]);
            ForRuns(layer, tx0, ty0, tx1, ty1, covered, NoGroup, [&](const PixelRect& run, size_t) {
                DrawPixelRect(run);
            });
        }
        const auto clipped = [&](size_t t) { return needed(t) && layer.m_Base[t] != i; };
        if (layer.m_Role[i] == c_ArenaLayer::ROLE_COVER ||
            (long long)(tx1 - tx0) * (ty1 - ty0) > LARGE_RECORD_TILES) {
            ForRuns(layer, tx0, ty0, tx1, ty1, clipped, NoGroup, [&](const PixelRect& run, size_t) {
                if (pending > 0) sendPending();
                SetScissor(run);
                scissored = true;
                p_ReplayRecord(r, ox, oy);
            });
            continue;
        }
        bool draw = false;
        for (int ty = ty0; ty < ty1 && !draw; ++ty) {
            for (int tx = tx0; tx < tx1 && !draw; ++tx) draw = needed(layer.Index(tx, ty));
        }
        if (!draw) continue;
        layer.m_Pending[pending++] = i * DRAW_STRIDE;
        layer.MarkTiles(layer.m_Spilled, layer.m_Bounds[i]);
    }
    sendPending();
    p_MendArenaTiles(records, ox, oy);
    const auto solid = [&](size_t t) { return !layer.m_Moving[t] && layer.m_Solid[t] && !layer.Shows(t); };
    const auto base = [&](size_t t) { return int(layer.m_Base[t]); };
    bb_graphics_SetAlpha(1);
    ForRuns(layer, 0, 0, layer.m_TilesX, layer.m_TilesY, solid, base, [&](const PixelRect& run, size_t t) {
        SetCoverColour(*this, layer.m_Base[t]);
        DrawPixelRect(run);
    });
    bb_graphics_SetColor(WHITE, WHITE, WHITE);
    const auto kept = [&](size_t t) { return !layer.m_Moving[t] && !layer.m_Solid[t] && !layer.Shows(t); };
    ForRuns(layer, 0, 0, layer.m_TilesX, layer.m_TilesY, kept, NoGroup,
            [&](const PixelRect& run, size_t) { DrawFromCopy(layer, run); });
}

// Still tiles the window shows as they are now: only the part drawn over
// since the still picture was drawn is drawn again, one colour as a
// rectangle, the rest from the texture, or where the texture does not hold
// the picture (a tile made on an easing backdrop) from its records.
void c_MyApp::p_MendArenaTiles(int records, float ox, float oy) {
    c_ArenaLayer& layer = *m_ArenaLayer;
    const auto part = [&](size_t t) { return Union(layer.m_Damage[t], layer.m_Spilled[t]); };
    const auto mended = [&](size_t t) { return layer.Shows(t) && !Empty(part(t)); };
    bb_graphics_SetAlpha(1);
    for (size_t t = 0; t < layer.m_Now.size(); ++t) {
        if (!mended(t) || !layer.m_Solid[t]) continue;
        SetCoverColour(*this, layer.m_Base[t]);
        DrawPixelRect(part(t));
    }
    bb_graphics_SetColor(WHITE, WHITE, WHITE);
    bool unkept = false;
    for (size_t t = 0; t < layer.m_Now.size(); ++t) {
        if (!layer.Shows(t)) continue;
        if (!mended(t)) {
            ++layer.m_TilesLeft;
            continue;
        }
        ++layer.m_TilesMended;
        if (layer.m_Solid[t]) continue;
        if (layer.m_Kept[t] == layer.m_Now[t]) {
            DrawFromCopy(layer, part(t));
        } else {
            unkept = true;
        }
    }
    if (!unkept) return;
    for (size_t t = 0; t < layer.m_Now.size(); ++t) {
        if (mended(t) && !layer.m_Solid[t] && layer.m_Kept[t] != layer.m_Now[t]) {
            DrawStillPicture(*this, part(t), records, ox, oy);
        }
    }
    bb_graphics_SetScissor(0, 0, float(layer.m_Width), float(layer.m_Height));
}

void c_BatchOrder::ReplayRest(c_MyApp& app, int first, float ox, float oy, int width, int height,
                              c_ArenaLayer* drawnOver) {
    int count = 0;
    for (int p = first; p + DRAW_STRIDE - 1 < app.m_DrawCount && count < MAX_DRAW_RECORDS; p += DRAW_STRIDE) {
        m_Positions[count++] = p;
    }
    Replay(app, m_Positions, count, ox, oy, width, height, drawnOver);
}

void c_BatchOrder::Replay(c_MyApp& app, const int* positions, int count, float ox, float oy, int width,
                          int height, c_ArenaLayer* drawnOver) {
    const int cellsX = (width + CELL - 1) / CELL, cellsY = (height + CELL - 1) / CELL;
    if (cellsX != m_CellsX || cellsY != m_CellsY) {
        m_CellsX = cellsX;
        m_CellsY = cellsY;
        m_Top.assign(size_t(cellsX) * size_t(cellsY), -1);
    } else {
        std::fill(m_Top.begin(), m_Top.end(), -1);
    }
    const int limit = std::max(width, height);
    const PixelRect window{0, 0, width, height};
    int batches = 0;
    for (int k = 0; k < count; ++k) {
        const float* r = app.m_DrawList + positions[k];
        const float x = r[DR_X] * app.m_ScaleX + ox, y = r[DR_Y] * app.m_ScaleY + oy;
        const float sx = r[DR_SX] * app.m_ScaleX, sy = r[DR_SY] * app.m_ScaleY;
        const void* key = nullptr;
        int kind = PRIM_QUADS;
        PixelRect b;
        if (r[DR_KIND] == DRAW_RECT) {
            b = OutwardRect(x, y, x + sx, y + sy, limit);
        } else if (r[DR_KIND] == DRAW_OVAL) {
            b = OutwardRect(x - sx, y - sy, x + sx, y + sy, limit);
            kind = PRIM_NONE;  // its own batch: its kind is its segment count
        } else {
            b = ImageBounds(app, r, ox, oy, limit);
            const int slot = int(r[DR_KIND]);
            key = slot >= 0 && slot < IMAGE_SLOTS && app.m_Images[slot] ? app.m_Images[slot]->m_Surface : nullptr;
        }
        if (Empty(b) || !Overlaps(b, window)) continue;  // draws nothing in the window
        if (drawnOver) drawnOver->DrawnOver(b);
        const int cx0 = std::max(b.x0, 0) / CELL, cy0 = std::max(b.y0, 0) / CELL;
        const int cx1 = (std::min(b.x1, width) - 1) / CELL + 1, cy1 = (std::min(b.y1, height) - 1) / CELL + 1;
        int top = -1;
        for (int cy = cy0; cy < cy1; ++cy) {
            for (int cx = cx0; cx < cx1; ++cx) top = std::max(top, int(m_Top[size_t(cy) * size_t(m_CellsX) + size_t(cx)]));
        }
        int join = -1;
        if (kind != PRIM_NONE) {
            for (int q = batches - 1; q >= 0 && q >= top; --q) {
                if (m_BatchKey[q] == key && m_BatchKind[q] == kind) {
                    join = q;
                    break;
                }
            }
        }
        if (join < 0) {
            join = batches++;
            m_BatchKey[join] = key;
            m_BatchKind[join] = kind;
            m_First[join] = int16_t(k);
        } else {
            m_Next[m_Last[join]] = int16_t(k);
        }
        m_Last[join] = int16_t(k);
        m_Next[k] = -1;
        for (int cy = cy0; cy < cy1; ++cy) {
            for (int cx = cx0; cx < cx1; ++cx) {
                int16_t& t = m_Top[size_t(cy) * size_t(m_CellsX) + size_t(cx)];
                t = std::max(t, int16_t(join));
            }
        }
    }
    for (int q = 0; q < batches; ++q) {
        for (int k = m_First[q]; k >= 0; k = m_Next[k]) {
            app.p_ReplayRecord(app.m_DrawList + positions[k], ox, oy);
            ++m_Records;
        }
    }
    m_Batches += batches;
}
