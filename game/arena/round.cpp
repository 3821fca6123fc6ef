// One round tick: p_Game in its fixed order, with the cell steps, the player
// steps, the round clock and sudden death, the end of the round and READY!.
#include <cmath>

#include "game/arena/arena.h"
#include "host/random.h"

namespace {
constexpr float BACKDROP_CHANCE = 600.0f;   // a new backdrop colour about every ten seconds
constexpr float BACKDROP_DRAW = 80.0f;      // dark colours only
constexpr float SLIDE_EASE = 0.15f;         // cells per tick a pushed bomb glides
constexpr float IMAGE_CELL = float(PIC_WORLD.cellW);  // pictures are drawn for a cell of this size
constexpr float FLAME_FRAMES = float(PIC_EXPLODE.frames);
constexpr float FLAME_ROW = float(EXPLODE_FRAMES_PER_ROW);
constexpr float FLAME_FADE = 80.0f;         // flame alpha is life / 80
constexpr float FUSE_PER_FRAME = 10.0f;
constexpr float DYING_SPIN = 16.0f;         // degrees per dying tick
constexpr float DYING_SHRINK = 90.0f;
constexpr float DYING_CELL_SIZE = 48.0f;
constexpr float TRAIL_KINDS = 1.99f, TRAIL_COLOURS = 2.99f;
constexpr float GHOST_ALPHA = 0.4f;
constexpr int GHOST_FRAME_MS = 250, GHOST_FRAMES = FRAME_GHOST_LAST - FRAME_GHOST_FIRST + 1;
constexpr float SHIELD_HELD_ALPHA = 0.3f, SHIELD_RUNNING_ALPHA = 0.6f;
constexpr float SHIELD_CELL_SIZE = 24.0f;
constexpr float SHIELD_GONE = 2.0f;
constexpr float FRAMES_PER_FACING = float(CHARACTER_STEPS);

// Floor colour per theme.
constexpr float FLOOR[][3] = {{0, 120, 0},  {30, 30, 80}, {40, 100, 40},
                                          {140, 140, 40}, {60, 30, 0}, {180, 80, 80}};
static_assert(sizeof FLOOR / sizeof FLOOR[0] == THEME_COUNT && THEME_COUNT + 1 == THEME_VALUES,
              "one floor per theme; the last \"Theme\" value is \"Random\"");
// Round lengths in ticks per "Round Timer" value ("None" has none).
constexpr int TIMER_TICKS[] = {0, 3605, 7205, 10805, 18005, 36005};
static_assert(sizeof TIMER_TICKS / sizeof TIMER_TICKS[0] == TIMER_VALUES, "one length per \"Round Timer\" value");

// The round clock.
constexpr int HUMAN_CLOCK_STEP = 1, CPU_CLOCK_STEP = 10;  // only CPU players left: ten times as fast
constexpr int BEEP_TICKS[] = {300, 240, 180, 120, 60};
constexpr float BEEP_RATE = 2.0f;
constexpr float SUDDEN_DEATH_CHANCE = 10.0f;
constexpr float DROP_RATE_BASE = 0.7f, DROP_RATE_DRAW = 0.6f;
constexpr int SFX_BOMB_DROP = SFX_SPEED;  // the speed-up's effect, lower, for a falling bomb

// The end of the round and READY!.
constexpr int MUSIC_STOP_TICK = 4;
constexpr int END_BEEPS[] = {5, 15, 25, 35, 45};
constexpr float BANNER_HEIGHT = 40.0f, BANNER_INNER = 38.0f, BANNER_TEXT_Y = 24.0f;
constexpr float BANNER_TEXT_SIZE = 4.0f;
constexpr int FACING_LEFT_FRAME = 4;
constexpr float READY_DROP = 480.0f, READY_STEP = 12.0f;
constexpr int TUNE_TICK = 4;
const char16_t* const TUNE_NAMES[] = {u"TuneA", u"TuneB", u"TuneC"};
static_assert(sizeof TUNE_NAMES / sizeof TUNE_NAMES[0] == TUNE_VALUES && TUNE_VALUES == TUNE_COUNT, "one rotation value per tune");

bool IsOneOf(int v, const int* list, int n) {
    for (int i = 0; i < n; ++i) {
        if (list[i] == v) return true;
    }
    return false;
}
// Cell size and the centre of cell (0, 0) for an arena of columns 0..w and
// rows 0..h on a screen of the given size.
void FitArena(float screenW, float screenH, int w, int h, float& cell, float& originX, float& originY) {
    cell = std::fmin(screenW / (float(w) + 1), (screenH - HUD_HEIGHT) / (float(h) + 1));
    const float half = cell / 2;
    originX = screenW / 2 - half * float(w);
    originY = (screenH + HUD_HEIGHT) / 2 - half * float(h);
}
float EaseToZero(float v) { return v > 0 ? std::fmax(0.0f, v - SLIDE_EASE) : std::fmin(0.0f, v + SLIDE_EASE); }
}  // namespace

void c_MyApp::p_Game() {
    p_Clear(-1, -1, -1);
    p_ChooseTheme();
    p_DriftBackdrop();
    p_AnalogueControl();
    p_Layout();
    p_DrawFloor();
    p_ArenaPass();
    p_PlayerPass();
    p_DrawRoundNumbers();
    if (m_Opt[OPT_TIMER] > 0 && !p_Halted()) p_RoundClock();
    if (m_HideHud == 0) p_DrawHud();
    p_EndOfRound();
    p_ReadyOpening();
    p_DoParticles(m_ImgScale);
}

bool c_MyApp::p_Halted() const { return m_Paused != 0 || m_GameOver != 0; }

// A "Round Timer" outside its list takes the nearest value of the list.
int c_MyApp::p_TimerTicks() const {
    const int t = m_Opt[OPT_TIMER];
    return TIMER_TICKS[t < 0 ? 0 : t >= TIMER_VALUES ? TIMER_VALUES - 1 : t];
}

// The option's theme, or the one drawn for this arena; a value outside the
// list takes the nearest one ("Random" above it).
void c_MyApp::p_ChooseTheme() {
    const int t = m_Opt[OPT_THEME];
    m_Theme = t >= THEME_RANDOM ? m_RandomTheme : t < 0 ? 0 : t;
    if (m_Theme < 0 || m_Theme >= THEME_COUNT) m_Theme = 0;
}

void c_MyApp::p_DriftBackdrop() {
    if (bb_random_Rnd3(BACKDROP_CHANCE) >= 1) return;
    const int red = int(bb_random_Rnd3(BACKDROP_DRAW));
    const int green = int(bb_random_Rnd3(BACKDROP_DRAW));
    const int blue = int(bb_random_Rnd3(BACKDROP_DRAW));
    m_BgTargetRed = float(red);
    m_BgTargetGreen = float(green);
    m_BgTargetBlue = float(blue);
}

// The arena fills the screen below the HUD band, centred: once on the
// current virtual screen for drawing, once on the reference screen for the
// rules.
void c_MyApp::p_Layout() {
    FitArena(bb_Fuzebrix_jscrw, bb_Fuzebrix_jscrh, m_ArenaW, m_ArenaH, m_CellSize, m_OriginX, m_OriginY);
    FitArena(RAW_SCREEN_WIDTH, RAW_SCREEN_HEIGHT, m_ArenaW, m_ArenaH, m_RuleCell, m_RuleOriginX, m_RuleOriginY);
    m_ImgScale = m_CellSize / IMAGE_CELL;
}

void c_MyApp::p_DrawFloor() {
    const float* floor = FLOOR[m_Theme];
    p_ResetDraw();
    p_SetCol(floor[0], floor[1], floor[2], 1);
    p_Rect(m_OriginX, m_OriginY, m_CellSize * float(m_ArenaW), m_CellSize * float(m_ArenaH));
    p_ResetDraw();
    p_SetSize(m_ImgScale);
}

// x outer, y inner: the order of draws and of chain reactions depends on it.
void c_MyApp::p_ArenaPass() {
    m_ThreatsMoved = 1;
    m_LiveRowCount = 0;
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        if (p_Player(row)[P_STATE] == PSTATE_ALIVE) m_LiveRows[m_LiveRowCount++] = row;
    }
    for (int x = 0; x <= m_ArenaW; ++x) {
        for (int y = 0; y <= m_ArenaH; ++y) p_CellStep(x, y);
    }
}

void c_MyApp::p_CellStep(int cx, int cy) {
    float* cell = p_Cell(cx, cy);
    // Most cells are at rest: floor or a block, not sliding, nothing under.
    // All they do is draw the block; the rest of the step does nothing for
    // them, so they take this short way (the pass visits every cell every tick).
    const int rest = CodeOf(cell[C_KIND]);
    if (cell[C_SLIDEX] == 0 && cell[C_SLIDEY] == 0 && CodeOf(cell[C_UNDER]) == CELL_EMPTY && rest < CELL_BOMB) {
        if (IsBlock(rest)) p_DrawImg(IMG_WORLD, p_CellX(float(cx)), p_CellY(float(cy)), float(p_BlockFrame() + rest));
        return;
    }
    p_BusyCellStep(cx, cy, cell);
}

void c_MyApp::p_BusyCellStep(int cx, int cy, float* cell) {
    if (cell[C_SLIDEX] != 0) cell[C_SLIDEX] = EaseToZero(cell[C_SLIDEX]);
    if (cell[C_SLIDEY] != 0) cell[C_SLIDEY] = EaseToZero(cell[C_SLIDEY]);
    const float x = p_CellX(float(cx) + cell[C_SLIDEX]), y = p_CellY(float(cy) + cell[C_SLIDEY]);
    const int blockFrame = p_BlockFrame();
    int kind = CodeOf(cell[C_KIND]);
    if (IsBlock(kind)) p_DrawImg(IMG_WORLD, x, y, float(blockFrame + kind));
    // Something left under a cell that is no longer a bomb, blast or flame shows and comes back.
    int under = CodeOf(cell[C_UNDER]);
    if (under != CELL_EMPTY && IsBlock(under)) {
        p_DrawImg(IMG_WORLD, x, y, float(blockFrame + under));
        if (kind < CELL_BOMB || kind > CELL_ITEM_BASE) {
            cell[C_KIND] = cell[C_UNDER];
            cell[C_UNDER] = 0;
        }
    }
    kind = CodeOf(cell[C_KIND]);
    if (IsItem(kind)) p_DrawImg(IMG_ITEMS, x, y, float(ItemOf(kind) + FRAME_ITEM_BASE));
    under = CodeOf(cell[C_UNDER]);
    if (IsItem(under)) {
        p_DrawImg(IMG_ITEMS, x, y, float(ItemOf(under) + FRAME_ITEM_BASE));
        if (kind < CELL_BOMB || kind > CELL_ITEM_BASE) {
            cell[C_KIND] = cell[C_UNDER];
            cell[C_UNDER] = 0;
        }
    }
    // Floor, blocks and items have nothing more to do.
    static_assert(CELL_BLAST > CELL_BOMB && CELL_FLAME > CELL_BLAST && CELL_BURNING == CELL_FLAME + 1,
                  "the codes that step lie in CELL_BOMB..CELL_BURNING");
    if (cell[C_KIND] < CELL_BOMB || cell[C_KIND] > CELL_BURNING) return;
    // A burning cell first, then a flame: a burning cell that ends in the
    // same tick hands over to whatever lay under it.
    if (cell[C_KIND] == CELL_BURNING) {
        p_DrawFlame(cell, x, y);
        p_BurningStep(cell);
    }
    if (cell[C_KIND] == CELL_FLAME) {
        p_DrawFlame(cell, x, y);
        p_FlameStep(cell, p_RuleX(float(cx) + cell[C_SLIDEX]), p_RuleY(float(cy) + cell[C_SLIDEY]));
    }
    if (cell[C_KIND] == CELL_BLAST) p_BlastStep(cx, cy, cell, x, y);
    if (cell[C_KIND] == CELL_BOMB) p_BombStep(cell, x, y);
}

void c_MyApp::p_DrawFlame(const float* cell, float x, float y) {
    float frame = std::fmod(FLAME_ROW * cell[C_TAG] + float(int(cell[C_TIMER] / FUSE_PER_FRAME)), FLAME_FRAMES);
    if (frame < 0) frame += FLAME_FRAMES;
    p_Alpha(cell[C_TIMER] / FLAME_FADE);
    p_SetRot(cell[C_ANGLE]);
    p_DrawImg(IMG_EXPLODE, x, y, float(int(frame)));
    p_SetRot(0);
    p_Alpha(1);
}

// Rows 1..32 in order; counts the players alive and whether a human is.
void c_MyApp::p_PlayerPass() {
    m_AliveCount = 0;
    m_WinnerRow = 0;
    m_HumanAlive = 0;
    for (int row = 1; row <= PLAYER_ROWS; ++row) p_PlayerStep(row);
}

void c_MyApp::p_PlayerStep(int row) {
    float* p = p_Player(row);
    if (p[P_STATE] > PSTATE_OUT && p[P_CONTROL] > CONTROL_CPU) m_HumanAlive = 1;
    if (p[P_STATE] > PSTATE_ALIVE) {
        p_DrawDying(p, p_Dying(row));
    } else if (p[P_STATE] == PSTATE_ALIVE) {
        ++m_AliveCount;
        m_WinnerRow = row;
        p_UpdateLivePlayer(row);
        p_DrawLivePlayer(p);
    }
}

void c_MyApp::p_DrawLivePlayer(float* p) {
    const float x = p_CellX(p[P_CELLX] + p[P_OFFX]), y = p_CellY(p[P_CELLY] + p[P_OFFY]);
    p_ResetDraw();
    p_SetSize(m_ImgScale);
    const float frame = float(int(std::fmod(p[P_WALK], WALK_PHASES) + p[P_FACING] * FRAMES_PER_FACING));
    p_DrawImg(IMG_CHR_BASE + int(p[P_CHARACTER]), x, y, frame);
    p_PlayerOverlays(p, x, y);
}

// Spinning and shrinking, with a trail of sparks.
void c_MyApp::p_DrawDying(float* p, float state) {
    const float x = p_CellX(p[P_CELLX] + p[P_OFFX]), y = p_CellY(p[P_CELLY] + p[P_OFFY]);
    p_ResetDraw();
    p_SetRot(DYING_SPIN * state);
    p_SetSize(state / DYING_SHRINK + m_CellSize / DYING_CELL_SIZE);
    const float frame = p[P_FACING] * FRAMES_PER_FACING + float(int(std::fmod(p[P_WALK], WALK_PHASES)));
    p_DrawImg(IMG_CHR_BASE + int(p[P_CHARACTER]), x, y, frame);
    p_ResetDraw();
    p_SetSize(m_ImgScale);
    const float u1 = bb_random_Rnd(), u2 = bb_random_Rnd();
    p_ThrowParticle(x, y, int(1 + TRAIL_KINDS * u2), int(1 + TRAIL_COLOURS * u1));
    p_PlayerOverlays(p, x, y);
}

// The ghost's faint overlay and the shield bubble with its countdown; where
// the player stands on the reference screen is what the flame test reads
// next tick.
void c_MyApp::p_PlayerOverlays(float* p, float x, float y) {
    if (p[P_POWER] == POWER_GHOST) {
        p_Alpha(GHOST_ALPHA);
        p_DrawImg(IMG_ITEMS, x, y, float(FRAME_GHOST_FIRST + (bb_app_Millisecs() / GHOST_FRAME_MS) % GHOST_FRAMES));
        p_Alpha(1);
    }
    float& shield = p[P_SHIELD];
    if (shield < SHIELD_GONE) {
        shield = 0;
    } else {
        p_Alpha(SHIELD_HELD_ALPHA);
        if (shield < SHIELD_UNUSED) {
            p_Alpha(SHIELD_RUNNING_ALPHA);
            shield -= 1;
        }
        if (std::fmod(shield / 10, 2.0f) < 1) {
            p_SetSize(m_CellSize / SHIELD_CELL_SIZE);
            p_DrawImg(IMG_ITEMS, x, y, FRAME_SHIELD);
            p_SetSize(m_ImgScale);
        }
        if (shield < SHIELD_UNUSED) shield -= 1;
        p_Alpha(1);
    }
    p[P_SCREENX] = p_RuleX(p[P_CELLX] + p[P_OFFX]);
    p[P_SCREENY] = p_RuleY(p[P_CELLY] + p[P_OFFY]);
}

// The clock runs ten times as fast with no human alive; beeps in the last
// five seconds; below zero, sudden death.
void c_MyApp::p_RoundClock() {
    m_RoundTimer -= m_HumanAlive ? HUMAN_CLOCK_STEP : CPU_CLOCK_STEP;
    if (IsOneOf(m_RoundTimer, BEEP_TICKS, int(sizeof(BEEP_TICKS) / sizeof(int)))) p_PlaySFXAtRate(SFX_BEEP, BEEP_RATE);
    if (m_RoundTimer < 0) p_SuddenDeath();
}

// Bombs nobody owns fall on random empty cells.
void c_MyApp::p_SuddenDeath() {
    m_RoundTimer = 0;
    if (bb_random_Rnd3(SUDDEN_DEATH_CHANCE) >= 1) return;
    const int x = int(bb_random_Rnd3(float(m_ArenaW)));
    const int y = int(bb_random_Rnd3(float(m_ArenaH)));
    float* cell = p_Cell(x, y);
    if (cell[C_KIND] != CELL_EMPTY) return;
    cell[C_KIND] = CELL_BOMB;
    cell[C_TAG] = NOBODY;
    cell[C_TIMER] = BOMB_FUSE;
    cell[C_RATE] = BOMB_FUSE_RATE;
    cell[C_RANGE] = SUDDEN_DEATH_RANGE;
    cell[C_SPREAD] = 0;
    p_PlaySFXAtRate(SFX_BOMB_DROP, DROP_RATE_BASE + bb_random_Rnd3(DROP_RATE_DRAW));
}

// Fewer than two alive: the banner, the music stops, the beeps, and after
// 180 ticks the interlude, with the win credited only to a sole survivor.
// Paused, the count stands still with the other clocks; after a quit it
// stays where it is, and the game-over overlay ends the round.
void c_MyApp::p_EndOfRound() {
    if (m_AliveCount >= 2) {
        m_RoundOverTicks = 0;
        return;
    }
    // Blue "Winner" for a sole survivor, red "!!DRAW!!" for nobody.
    struct Banner {
        float outer[3], inner[3], text[3];
        const String* words;
    };
    static const String winner = u"Winner", draw = u"!!DRAW!!";
    static const Banner WINNER_BANNER = {{0, 0, 160}, {0, 0, 80}, {255, 255, 255}, &winner};
    static const Banner DRAW_BANNER = {{160, 0, 0}, {80, 0, 0}, {255, 180, 180}, &draw};
    const Banner& b = m_AliveCount == 1 ? WINNER_BANNER : DRAW_BANNER;
    const float w = bb_Fuzebrix_jscrw;
    p_ResetDraw();
    p_SetCol(b.outer[0], b.outer[1], b.outer[2]);
    p_Rect(0, 0, w, BANNER_HEIGHT);
    p_SetCol(b.inner[0], b.inner[1], b.inner[2]);
    p_Rect(0, 0, w, BANNER_INNER);
    p_SetSize(BANNER_TEXT_SIZE);
    p_SetCol(b.text[0], b.text[1], b.text[2]);
    p_Text(w / 2, BANNER_TEXT_Y, *b.words, ALIGN_CENTRE, ALIGN_MIDDLE);
    if (m_AliveCount == 1) {
        p_SetSize(1);
        const int image = IMG_CHR_BASE + int(p_Player(m_WinnerRow)[P_CHARACTER]);
        p_DrawImg(image, w / 4, BANNER_TEXT_Y, 0);
        p_DrawImg(image, 3 * w / 4, BANNER_TEXT_Y, FACING_LEFT_FRAME);
    }
    p_ResetDraw();
    if (p_Halted()) return;
    m_RoundOverTicks += 1;
    if (m_RoundOverTicks == MUSIC_STOP_TICK) p_StopTune();
    if (IsOneOf(m_RoundOverTicks, END_BEEPS, int(sizeof(END_BEEPS) / sizeof(int)))) p_PlaySFX(SFX_BEEP, 1.0f);
    if (m_RoundOverTicks > ROUND_DECIDED_TICKS) {
        m_AppState = APP_INTERLUDE;
        p_Profile(0)[M_INTERLUDE_TIMER] = 0;
        if (m_WinnerRow > 0 && m_AliveCount == 1) {
            p_Profile(int(p_Player(m_WinnerRow)[P_SLOT]))[PF_WINS] += 1;
            p_AddScore(SCORE_ROUND_WON, m_WinnerRow);
        }
    }
}

// READY! drops in from above and rests in the centre; four ticks before the
// end the next tune starts (decoded ahead since the interlude, or since
// READY! began). The clock stays full until READY! is over.
void c_MyApp::p_ReadyOpening() {
    if (m_ReadyTicks < 1) return;
    m_ReadyTicks -= 1;
    const int n = m_ReadyTicks;
    static const String ready = u"READY!";
    p_ResetDraw();
    p_SetSize(BANNER_TEXT_SIZE);
    const float y = std::fmin(float(int(bb_Fuzebrix_jscrh / 2 + READY_DROP - READY_STEP * float(n))), bb_Fuzebrix_jscrh / 2);
    p_Text(bb_Fuzebrix_jscrw / 2, y, ready, ALIGN_CENTRE, ALIGN_MIDDLE);
    p_ResetDraw();
    if (n == READY_TICKS - 1) p_PrepareNextTune();  // rounds that start without an interlude
    if (n == TUNE_TICK) {
        m_Opt[OPT_TUNE] = p_NextTune();
        p_PlayTune(TUNE_NAMES[m_Opt[OPT_TUNE]], 1);
    }
    if (n > 0) m_RoundTimer = p_TimerTicks();
}

// The tune after the last one played; a value outside the list takes the
// nearest one first.
int c_MyApp::p_NextTune() const {
    int tune = m_Opt[OPT_TUNE];
    if (tune < 0) tune = 0;
    if (tune >= TUNE_VALUES) tune = TUNE_VALUES - 1;
    return (tune + 1) % TUNE_VALUES;
}

void c_MyApp::p_PrepareNextTune() { p_PrepareTune(TUNE_NAMES[p_NextTune()]); }
