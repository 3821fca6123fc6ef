// The game object: the one application, holding every piece of game state in
// fixed arrays created once by the constructor. Its methods are the screens
// and their helpers, spread over game/presentation, game/input (the game
// actions), game/arena, game/match, game/frontend and game/sound.
//
// The way out to the host. Game code calls the host only through these:
//   bb_app_SetUpdateRate, bb_app_Millisecs   update rate and clock
//   bb_app_SaveState, bb_app_LoadState       the saved string
//   bb_app_LoadStateBackup                   its backup, for blocks that fail
//   bb_app_EndApp                            quit at once (exit code 0, nothing saved)
//   bb_app_SetWindow                         re-open the window (full-screen switch)
//   bbPlatform()->GetDesktopMode()           the desktop's size and colour depth
//   bb_asyncevent_UpdateAsyncEvents          the event pump, once per tick
//   bb_random_*                              the shared random generator
//   bbPrint, bbError                         log lines and fatal errors
//   bbSaveReplayFile, bbNewestReplayFile,    the replays/ folder
//   bbReplayDirectory
// and through the modules above the host (graphics/, audio/, input/). It never
// names the concrete desktop host or its window; the start-up wiring
// (startup/) creates the game object and connects it.
//
// Flows that run backwards on purpose (render to the next update): the
// render measures the window and writes the virtual screen size
// (bb_Fuzebrix_jscrw, bb_Fuzebrix_jscrh), the scale (m_ScaleX, m_ScaleY)
// and, on a changed window size, the reload request (m_LoadStep = 1); the
// next update lays out its screens and converts the pointer with them and
// starts the reload. Within the round, the player pass writes where each
// player stands (P_SCREENX, P_SCREENY, on the reference screen, not the
// window) that the next tick's arena pass reads in the flame kill test,
// which runs before the player pass: a flame kills a player where the player
// stood at the end of the last tick.
#pragma once
#include <memory>
#include <string>

#include "game/constants.h"
#include "game/input/key_seats.h"
#include "host/app.h"
#include "host/bbstring.h"
#include "host/platform.h"

class c_Image;
class c_Sound;
class ReplayTape;
class c_AssetPrefetch;
class c_ArenaLayer;
struct ShopGood;
struct PauseButton;

// Module globals of the game.
extern float bb_Fuzebrix_rawscrw, bb_Fuzebrix_rawscrh;  // reference size of the virtual screen
extern float bb_Fuzebrix_jscrw, bb_Fuzebrix_jscrh;      // current virtual screen size
extern float bb_Fuzebrix_overscan;                      // margin in window pixels
extern int bb_Fuzebrix_DebugMode;
extern int bb_Fuzebrix_iCadeControls;
extern int bb_Fuzebrix_HasMusicStream;
// 1: a finished round's replay is written to replays/. The player's program
// keeps them; the headless host (tests, simulator, benchmarks) turns it off.
extern int bb_Fuzebrix_KeepReplays;
constexpr int CREDIT_LINES = 67;
extern String bb_Fuzebrix_CreditText[CREDIT_LINES];

// Sets the game module's globals (part of the program's start-up).
void bb_Fuzebrix_InitGlobals();

// What the replay tape does in the current round.
enum TapeMode { TAPE_OFF = 0, TAPE_RECORDING = 1, TAPE_PLAYING = 2 };
// Watching a replay from the command line, or the idle title's demo.
enum WatchMode { WATCH_OFF = 0, WATCH_REPLAY = 1, WATCH_DEMO = 2 };
constexpr int NO_BAD_TICK = -1;

class c_MyApp : public c_App {
public:
    c_MyApp();
    ~c_MyApp() override;
    c_MyApp* m_new();

    // ---- application (game/tick/app_states.cpp)
    int p_OnCreate() override;
    int p_OnSuspend() override;
    int p_OnResume() override;
    int p_OnUpdate() override;
    int p_OnRender() override;  // game/presentation/screen.cpp
    int p_Rand(int low, int high);  // integer draw, low..high

    // ---- the steps of one update tick and the dispatch by state (game/tick/update.cpp)
    void p_FunctionKeys();
    void p_MeasureUpdateRate();
    void p_ReadPointer();
    void p_UpdateLocks();
    void p_DispatchScreen();
    void p_DrawOverlays();
    void p_DecodeICade();
    void p_DebugLine();

    // ---- draw list (game/presentation/draw_list.cpp)
    void p_ResetDraw();
    void p_SetSize(float sx, float sy = NOT_GIVEN);
    void p_SetRot(float angle);
    void p_SetCol(float red, float green, float blue, float alpha = NOT_GIVEN);
    void p_Alpha(float alpha);
    void p_AppendRecord(float kind, float x, float y, float sx, float sy, float frame);
    void p_DrawImg(int slot, float x, float y, float frame);
    void p_Rect(float x, float y, float width, float height);
    void p_Oval(float x, float y, float xRadius, float yRadius);
    void p_CLS2D(float red = NOT_GIVEN, float green = NOT_GIVEN, float blue = NOT_GIVEN, float alpha = 1.0f);
    void p_Clear(int red, int green, int blue);
    void p_FullscreenFlip();  // game/presentation/screen.cpp
    void p_FitScreen(int windowWidth, int windowHeight);
    void p_ReplayDrawList(int windowWidth, int windowHeight);
    void p_ReplayRecord(const float* record, float offsetX, float offsetY);
    // ---- the arena's still pictures kept between renders (game/presentation/arena_layer.cpp)
    int p_ArenaLayerEnd() const;
    bool p_KeepsStillBeginning(int end);
    int p_ReplayArenaLayer(int windowWidth, int windowHeight, float offsetX, float offsetY);
    void p_DrawBackdrop(int windowWidth, int windowHeight);
    void p_SortArenaLayer(int records, float offsetX, float offsetY);
    void p_RemakeArenaTiles(int records, float offsetX, float offsetY);
    void p_DrawArenaLayer(int records, float offsetX, float offsetY);
    void p_MendArenaTiles(int records, float offsetX, float offsetY);

    // ---- text (game/presentation/text.cpp)
    void p_Text(float x, float y, const String& text, float alignX, float alignY);
    String p_rstr(int value, int width, const String& pad);
    String p_rstr(int value, const String& pad);

    // ---- assets (game/presentation/assets.cpp)
    void p_LoadImg(int slot, const String& name, int cellWidth, int cellHeight, int frames, int flags);
    void p_LoadFont(int slot, const String& name, int advance, int lineHeight);
    void p_LoadSFX(int slot);
    // Names a sound file that did not load on standard error, with the reason.
    void p_ReportUnloadedSound(const std::string& what, const String& file);
    void p_Reload();
    void p_Loader();
    void p_WaitStart(int mode);
    void p_ChooseResolution();
    void p_PlanPrefetch(int fromStep);

    // ---- buttons (game/presentation/buttons.cpp)
    int p_Button(int slot, float x, float y, int frame);
    int p_Button(float x, float y, int frame);
    int p_Button0(int slot, float x, float y, int frame);
    int p_Touch(float x, float y, float width, float height);
    int p_MouseIn_Centered(float cx, float cy, float width, float height);
    // Is the pointer down with a touch strictly inside the slot's image box
    // at the current draw size, centred on (x, y)?
    bool p_PointerOn(int slot, float x, float y);

    // ---- game actions (game/input/game_actions.cpp)
    int p_PlayKey(int action, int mode, int control);
    int p_PlayKeyAll(int action, int mode);
    void p_iCade(int on);
    bool p_AnyHeld(int action);  // held by some control (keyboard or a joystick)
    bool p_AnyActionHeld();      // any action that holds an input lock
    void p_JoyStick(int control, float& x, float& y);  // a joystick's left stick, y up
    // Keyboard seats (game/input/key_seats.h).
    bool p_SeatKeyHeld(int seat, int action);
    bool p_SeatInPlay(int seat);  // an added seat that joined the match
    bool p_SeatsShared();         // the keyboard is shared: each seat answers only to its own set

    // ---- game sound (game/sound/game_sound.cpp)
    void p_PlaySFX(int slot, float rate, float volume, float pan);
    void p_PlaySFX(int slot, float volume);         // rate 1, pan 0
    void p_PlaySFXAtRate(int slot, float rate);     // volume 1, pan 0
    void p_PlayTune(const String& name, int flags);
    void p_PrepareTune(const String& name);  // decodes it ahead for a later p_PlayTune
    void p_StopTune();

    // ---- title menu, options box, credits (game/frontend)
    void p_Menu();
    void p_MenuCarousel();
    void p_RubberBand(int item);
    void p_DrawGear(float x, float y);
    void p_MenuKeys();
    void p_MenuLastRound(bool boxOpen);  // the newest replay, when there is one
    void p_MenuActivate(bool byKey);
    void p_MenuScores(float panelX);
    float p_MenuScoreList(float panelX, float y, const String& title, int first, int rows, float lineHeight);
    void p_OptionBox();
    void p_OptionRow(int row, float y, const String& label);
    // The Controls screen inside the options box (controls_screen.cpp).
    void p_OpenControls();
    void p_CloseControls();
    void p_ControlsScreen(float top);
    void p_ControlsTable(float top);
    void p_ControlsHints(float y);
    void p_ControlsWait();
    void p_ControlsDefaults();
    void p_ControlsKeys();
    void p_ControlsStep(int& value, int delta);
    float p_ControlsColumnX(int seat) const;
    static String p_ICadeLetters();  // the letters iCade decoding takes, in order, spaced (update.cpp)
    void p_CreditBox();
    void p_CreditGrid(float slide);
    void p_CreditLines(float slide);
    void p_CreditCorners(float slide);

    // ---- saved settings (game/frontend/saved_settings.cpp)
    void p_Save();
    void p_Load();
    void p_FixLoadedOptions();
    void p_DefaultOptions();

    // ---- arena tables: one cell's ten layers, one player row's fields, one
    // profile record's fields (the only index arithmetic over the tables)
    float* p_Cell(int x, int y) { return &m_Arena[x * CELL_STRIDE + y * ARENA_ROW_STRIDE]; }
    float* p_CellAt(int base) { return &m_Arena[base]; }
    float* p_Player(int row) { return &m_Players[row * PLAYER_STRIDE]; }
    int* p_Profile(int slot) { return &m_Profiles[slot * PROFILE_STRIDE]; }

    // ---- arena building (game/arena/building.cpp)
    void p_LoadGame();  // BuildArena: a new arena and the round's players
    void p_ResetPlayers();
    void p_AddPlayer(int x, int y, int character, int control, int slot);
    int p_isSolid(int code, int who);  // who: the asking player's row base, or NO_PLAYER
    void p_GetMatrix(int x, int y);    // fills m_Near and m_AIView around a cell, wrapping
    int p_WrapX(int x) const;          // a column or row brought back into the arena
    int p_WrapY(int y) const;
    int p_CellBase(int x, int y) const;  // base index of the wrapped cell (x, y)
    int p_CodeAt(int x, int y) const;    // cell code of the wrapped cell (x, y)
    void p_SeedFromClock();  // the clock's milliseconds as the seed, then 11 draws discarded
    void p_SetArenaSize();
    void p_PlacePlayers();
    void p_FillCells();
    bool p_NearStart(int x, int y);  // on the plus of arm 2 around a live player's start cell
    int p_PlayerCell(const float* player) const;  // base index of the player's wrapped cell

    // ---- round: movement, bombs, particles, round tick, HUD (game/arena)
    void p_Game();      // Round: one round tick
    // Steps of the round tick (round.cpp).
    void p_ChooseTheme();
    void p_DriftBackdrop();
    void p_Layout();
    void p_DrawFloor();
    void p_ArenaPass();
    void p_CellStep(int x, int y);
    // The step of a cell that slides, burns, holds a bomb or an item or has
    // something under it; kept apart so that the common step stays short.
    [[gnu::noinline]] void p_BusyCellStep(int x, int y, float* cell);
    int p_BlockFrame() const { return m_Theme * THEME_BLOCK_FRAMES - 1; }  // frame of block code 1
    void p_DrawFlame(const float* cell, float x, float y);
    void p_PlayerPass();
    void p_PlayerStep(int row);
    void p_DrawLivePlayer(float* player);
    void p_DrawDying(float* player, float state);
    void p_PlayerOverlays(float* player, float x, float y);  // ghost, shield; last drawn position
    void p_RoundClock();
    void p_SuddenDeath();
    void p_EndOfRound();
    void p_ReadyOpening();
    int p_NextTune() const;     // the rotation value of the tune the next READY! starts
    void p_PrepareNextTune();   // decodes that tune ahead
    bool p_Halted() const;     // paused or quit: fuses, flame lives and clocks stand still
    int p_TimerTicks() const;  // length of the round for the "Round Timer" option
    float p_CellX(float x) const { return x * m_CellSize + m_OriginX; }  // screen position of a column
    float p_CellY(float y) const { return y * m_CellSize + m_OriginY; }
    // The same on the reference screen: the positions the rules compare.
    float p_RuleX(float x) const { return x * m_RuleCell + m_RuleOriginX; }
    float p_RuleY(float y) const { return y * m_RuleCell + m_RuleOriginY; }
    // The heads-up display (hud.cpp).
    void p_DrawHud();
    void p_DrawClock();
    void p_DrawPlayerStrip();
    // A live player's update and the stick overlay (movement.cpp).
    void p_UpdateLivePlayer(int row);
    int p_FreeWays(const float* player);  // bit 1 << direction for each free direction
    void p_ReadActions(const float* player);
    bool p_MovePlayer(float* player, int freeWays);
    void p_Recentre(float* player);
    void p_AnalogueControl();
    // Bombs, blasts and flames (bombs.cpp).
    void p_LayBomb(float* player, int* profile);
    void p_BurningStep(float* cell);
    void p_FlameStep(float* cell, float ruleX, float ruleY);
    void p_BlastStep(int cx, int cy, float* cell, float x, float y);
    void p_BombStep(float* cell, float x, float y);
    void p_Explode(float* cell, float x, float y);
    void p_BlowUp(int x, int y);
    void p_FlameHits(float ruleX, float ruleY);
    void p_ScatterCoins(const float* player);
    float p_Dying(int row);
    // The particle pool (particles.cpp).
    void p_ThrowParticle(float x, float y, int kind, int colour, float angle = NOT_GIVEN, float speed = NOT_GIVEN);
    void p_DoParticles(float scale);
    void p_Ink(int entry, int level);
    int p_FreeParticle();
    void p_ResetParticles(int n);

    // ---- items and powers (game/arena/items.cpp); the player being updated
    // is m_CurBase / m_CurProfile
    int p_GiveItem();      // the item a destroyed soft block leaves, 0..9
    void p_PickUp();       // first step of a live player's update, with the limits
    void p_UsePowers();    // power actions after bomb laying, while m_InBomb is 1
    bool p_TakeItem(int item);  // false when it cannot be taken (money full)
    float* p_LastBomb();        // the current player's last bomb inside the border, or none
    void p_PushBomb();
    void p_Detonate();

    // ---- CPU players (game/arena/cpu.cpp), for m_CurBase / m_CurProfile
    void p_DoAI();
    void p_WanderTarget();  // refresh of the wander target right after p_DoAI

    // ---- replays (game/replay): every round recorded; a tape played back
    ReplayTape& p_Tape();          // made on first use
    void p_TapeBuildStarts();      // the round's start, as the builder begins
    void p_CarryTapeStart(bool toTape);  // options, counters, records: to the tape or from it
    int p_TapeClock(int ms);       // the clock reading a builder's seed is made from
    void p_TapeBuildEnds();        // the rows' controls and human seats
    void p_TapeActions(int row);   // a human row's flags: noted, or taken from the tape
    void p_TapeTickStarts();
    void p_TapeLatchesSet();       // the pause menu ran this tick
    void p_TapeTickEnds();         // pause state, checkpoint; at the round's end the file
    void p_SaveReplay();           // the finished round's file, written by the next update
    void p_StartPlayback();        // the tape's round built, ready for its first tick
    bool p_PlaybackTick();         // false once the tape is over
    bool p_PlaybackMatches() const;
    std::string p_PlaybackOutcome() const;  // "ok, N ticks, fingerprint X" or where it differs
    void p_StopPlayback();
    // Watching (watching.cpp).
    bool p_WatchReplay(const std::string& path, int mode);  // false (one line logged) for a bad file
    void p_WatchCpuRound();
    void p_BeginWatching(int mode);
    void p_StopWatching();  // back to the title, the player's options restored
    bool p_AnyInput();
    void p_TitleIdle();
    void p_WatchScreen();
    int p_WatchKeys();
    void p_WatchLabel();
    void p_SharpAI();       // the "Sharp" and "Expert" levels (cpu_sharp.cpp)

    // ---- the match around the rounds (game/match)
    void p_Game_Fight_Load();      // EnterSetup
    void p_Game_Fight_Setup();     // Setup
    void p_Game_Fight_Activity();  // Interlude
    void p_Game_Fight_Shop();      // Shop
    void p_Game_Fight_Winner();    // MatchWinner
    void p_GameOver();             // the game-over overlay
    void p_InGame();               // pause handling in Round and Shop
    // The score of the human players' play: the round reports events, the
    // rule lives in game/match/score.cpp.
    void p_AddScore(int event, int row);
    void p_DrawScore();            // the running score, drawn with the HUD
    // Setup (game/match/setup.cpp).
    // One setup row: the option's value labels, or none for the "Start Game" row.
    void p_Fight_Option(int index, const String& title, const char16_t* const* labels, int values);
    void p_SetupBackdrop();
    void p_SetupPlayers(int count);
    void p_SetupControl(int slot);
    void p_SetupLeaderKeys();
    void p_StartMatch();
    bool p_LeaderHolds(int action);  // held by the leader while the leader's latch is free
    void p_SetupStep(int& value, int delta, int slot);
    // Interlude, winner screen, game over (game/match).
    int p_WinsNeeded() const;
    bool p_MatchDecided(int winsNeeded);  // also notes the winner's picture
    void p_ChooseCPUs();
    void p_DrawInterlude(int timer, int winsNeeded, bool decided);
    void p_InterludeTimer(int winsNeeded);
    String p_MyNth(int* place = nullptr);  // ordinal and place the match score will take in the Top list
    // Shop (game/match/shop.cpp).
    ShopGood p_GetItem_Shop(int column) const;
    int p_ShopGoods() const;  // goods in the row: 3 or 5
    float p_ShopColumnX(int column) const;
    void p_ShopRow();
    void p_Shopper(int slot, float y);
    void p_ShopKeys(int slot);
    void p_ShopChoose(int slot);
    void p_ShopPointer(int slot);
    // Pause (game/match/pause.cpp).
    void p_PauseMenu();
    void p_OpenPause(int& lock);
    void p_PausePanel(float cx, float y);
    void p_PauseButton(const PauseButton& button, float cx, float y);
    void p_PauseActivate(int selection, bool byKey);
    void p_ClosePause();
    void p_QuitMatch();
    void p_PauseRing(float x, float y);
    void p_PauseSelect(int selection, float rate);
    // Score (game/match/score.cpp).
    bool p_HumanStanding();
    void p_LoadMenu();  // the match score into the highscore lists, then saved
    bool p_ScoreKept() const;          // will the lists take the match score when the match ends?
    int p_TopPlace(int score) const;   // 1..10 where the Top list puts the score, 0 for none
    // Human players' numbers (game/match/human_numbers.cpp).
    bool p_IsHumanSlot(int slot);
    int p_HumanNumber(int slot);  // 1.. in the order of HUMAN_ORDER, 0 for no human
    void p_DrawHumanNumber(float x, float y, int number, float size, float alpha = 1.0f);
    void p_DrawRoundNumbers();

    // ---------------------------------------------------------------- state
    // Application states and timing (game/frontend).
    int m_AppState = APP_CREATED;
    int m_Fullscreen = 0;
    int m_Paused = 0, m_PauseDir = 0, m_PausePanelY = 0, m_PauseSel = 0;
    int m_Opt[OPT_COUNT];
    int m_HiScores[HISCORE_ENTRIES];
    int m_ScoreTable = 0;
    int m_Score = 0;       // the running round's score
    int m_MatchScore = 0;  // the sum of the match's round scores, the running round's included
    int m_GameOver = 0, m_GameOverTimer = 0;
    int m_HideHud = 0;
    int m_MusicOn = 0;
    int m_LastUpdateMs = 0, m_UpdateFps = 0, m_UpdateFpsAvg = 0;
    bool m_Badges[BADGE_FLAGS];

    // Pointer, touches and input locks.
    int m_PtrX = 0, m_PtrY = 0, m_PtrPrevX = 0, m_PtrPrevY = 0;
    int m_PtrWasDown = 0, m_PtrDown = 0, m_PtrHit = 0;
    int m_TouchDown[TOUCH_POINTS], m_TouchX[TOUCH_POINTS], m_TouchY[TOUCH_POINTS];
    int m_PtrLock = 0, m_KeyLock = 0;
    int m_Pad[PAD_ENTRIES];
    int m_ButtonHit = 0;
    int m_KeySets[KEY_SET_INTS];  // the keyboard seats' keys (game/input/key_seats.h)

    // Boxes over the screens.
    int m_CreditsOpen = 0, m_OptionsOpen = 0, m_CreditsSlide = 0, m_OptionsSlide = 0;
    int m_OptCursor = 0, m_OptRows = 0, m_OptKeyLatch = 0, m_OptPtrLatch = 0;
    // The Controls screen: open, the selected seat and row (-1 the back
    // button, SEAT_ACTIONS "Defaults"), waiting for a key.
    int m_ControlsOpen = 0, m_CtrlSeat = 0, m_CtrlRow = 0, m_CtrlWaiting = 0;
    float m_CreditScroll = 0;
    int m_CreditLine = 0;

    // Title menu.
    int m_MenuCursor = 0, m_MenuPicked = 0, m_LogoSlide = 0, m_Leader = 0;
    float m_MenuTarget = 0, m_MenuOffset = 0, m_MenuVelocity = 0, m_MenuDrag = 0, m_GearAngle = 0;

    // Match set-up, interlude and results.
    int m_NewMatch = 0, m_SetupAnim = 0, m_RowY = 0, m_InterludeWait = 0;

    // Draw list, draw state and screen scaling (game/presentation).
    float m_DrawList[DRAW_LIST_FLOATS];
    int m_DrawCount = 0;
    // Nothing will show this app's pictures (the simulator): no draw record
    // is written and text and the heads-up display are not laid out. Play is
    // the same; only the draw list stays empty.
    bool m_DrawOff = false;
    float m_DrawSizeX = 1, m_DrawSizeY = 1, m_DrawRot = 0;
    float m_DrawRed = 255, m_DrawGreen = 255, m_DrawBlue = 255, m_DrawAlpha = 1;
    // Sines and cosines of the last text rotation, kept because text is laid
    // out every tick and nearly always at the same angle.
    struct TextTurn {
        bool valid = false;
        float angle = 0;
        double sinBack = 0, cosBack = 0, sin = 0, cos = 0, sinAhead = 0, cosAhead = 0, sinDown = 0, cosDown = 0;
    } m_TextTurn;
    const TextTurn& p_TextTurn(float r);
    float m_BgRed = 0, m_BgGreen = 0, m_BgBlue = 0, m_BgAlpha = 0;
    float m_BgCurRed = 0, m_BgCurGreen = 0, m_BgCurBlue = 0;
    float m_BgTargetRed = 0, m_BgTargetGreen = 0, m_BgTargetBlue = 0;
    float m_ScaleX = 0, m_ScaleY = 0;
    int m_FitMode = 0, m_Landscape = 0;
    int m_DeviceWidth = 0, m_DeviceHeight = 0;
    int m_LastRenderMs = 0, m_RenderFps = 0, m_RenderFpsAvg = 0;

    // Image and sound slots, staged loading.
    c_Image* m_Images[IMAGE_SLOTS];
    int m_ImageInfo[IMAGE_SLOTS * IMAGE_INFO_STRIDE];
    c_Sound* m_Sounds[SOUND_SLOTS];
    int m_ResFactor = 0;
    float m_ImageScale = 0;
    int m_FontSlot = 0;
    int m_LoadStep = 0;
    int m_LogoSoundPlayed = 0;
    int m_LoadSpin = 0;
    // Decodes the pictures of the coming steps ahead (a worker thread; held
    // by pointer so that the threading headers stay out of the game files).
    std::unique_ptr<c_AssetPrefetch> m_Prefetch;
    std::unique_ptr<c_ArenaLayer> m_ArenaLayer;

    // Game sound.
    int m_SfxChannel = 0;
    int m_ChannelMap[CHANNEL_MAP_SIZE];

    // Arena, players, match profiles (game/arena).
    float m_Arena[ARENA_FLOATS];
    int m_ArenaW = 0, m_ArenaH = 0;
    float m_Players[PLAYER_FLOATS];
    int m_Profiles[PROFILE_INTS];
    int m_Near[NEAR_CELLS];
    int m_AIView[AI_VIEW_INTS];
    int m_Theme = 2, m_RandomTheme = 0;
    int m_CurBase = 0, m_CurProfile = 0;
    int m_InUp = 0, m_InDown = 0, m_InLeft = 0, m_InRight = 0, m_InBomb = 0, m_InAction = 0;
    int m_ReadyTicks = 0, m_RoundTimer = 0, m_RoundOverTicks = 0;
    int m_NumberTicks = 0;  // the human numbers stay over the characters while above 0
    float m_Particles[PARTICLE_FLOATS];
    int m_ParticleTop = PARTICLE_TOP;
    // On-screen stick overlay of the round.
    float m_StickAnchorX = -1, m_StickAnchorY = 0, m_StickVX = 0, m_StickVY = 0, m_StickRampX = 0, m_StickRampY = 0;
    // Layout of this tick's round picture: cell size, origin of cell (0, 0),
    // image scale; the player pass's count of players alive.
    float m_CellSize = 0, m_OriginX = 0, m_OriginY = 0, m_ImgScale = 0;
    // The same arena laid out on the reference screen (640 x 480) whatever
    // the window: every position a rule compares is in these units, so a
    // round plays the same at any window size.
    float m_RuleCell = 0, m_RuleOriginX = 0, m_RuleOriginY = 0;
    int m_AliveCount = 0, m_WinnerRow = 0, m_HumanAlive = 0;
    // Rows alive when the arena pass began (the flame test's candidates).
    int m_LiveRows[PLAYER_ROWS];
    int m_LiveRowCount = 0;
    // The pool top for which the last search found every record taken
    // (NO_FULL_POOL otherwise): until a record is freed, the search is skipped.
    int m_FullPoolTop = NO_FULL_POOL;

    // Set whenever bombs or flames may have changed, so that the Sharp and
    // Expert levels read the arena again before their next look.
    int m_ThreatsMoved = 1;

    // Replays: the tape (recording or playing), the human seat of each row,
    // the builder's seeds taken so far, this tick's pause state, and the
    // first tick a playback found different (NO_BAD_TICK while none).
    ReplayTape* m_Tape = nullptr;
    int m_TapeMode = TAPE_OFF;
    int m_RowSeat[PLAYER_ROWS + 1];
    int m_TapeSeeds = 0, m_TapeBuilding = 0, m_TapePause = 0, m_TapeMismatch = 0, m_TapeSavePending = 0;
    int m_PlaybackBadTick = NO_BAD_TICK;
    // Watching: the mode, speed, pause, tick credit (half ticks), the tape's
    // end, the draw records of the round's picture, the options to put back;
    // the title's idle updates; a file named on the command line.
    int m_Watching = WATCH_OFF;
    int m_WatchSpeed = 0, m_WatchPaused = 0, m_WatchCredit = 0, m_WatchEnded = 0, m_WatchPicture = 0;
    int m_WatchSavedOpt[OPT_COUNT];
    int m_WatchSavedHud = 0;
    int m_TitleIdleTicks = 0;
    std::string m_ReplayRequest;
    std::string m_WatchFile;  // the file being watched
    // The title's "Last Round": the newest file in replays/ (empty: none),
    // looked up once, then kept by the recorder as it writes each file.
    std::string m_LastRound;
    int m_LastRoundKnown = 0;

    // Match screens: the round's "Score" line: made once with room for any score, then
    // rewritten in place every tick.
    String m_ScoreText = String(SCORE_TEXT_ROOM, u' ');
};
